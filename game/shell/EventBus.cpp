/*
 * Hands out message type keys and keeps the entry table they index; all buses draw on one counter,
 * so a bus's table can have gaps.
 */
#include "game/shell/EventBus.h"

EventBus::EventBus() { _events.reserve(32); }

std::size_t EventBus::NextTypeKey() {
  static std::size_t next = 0;
  return next++;
}

EventBus::Entry& EventBus::EntryFor(std::size_t key) {
  if (key >= _events.size()) _events.resize(key + 1);
  return _events[key];
}

void EventBus::UnsubscribeAndClearAllEvents() {
  for (auto& entry : _events) Remove(entry);
}

int EventBus::EventCount() const {
  int n = 0;
  for (const auto& entry : _events)
    if (entry.present) ++n;
  return n;
}
