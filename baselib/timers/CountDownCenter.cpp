/*
 * Keeps keyed timers in a list and ticks them from Update. A timer's end action calls back into
 * StopCountDown, so a finished timer erases its own entry while it is still running. Calls into a
 * timer therefore go through a shared pointer copied by Find, not through a live list entry.
 */
#include "baselib/timers/CountDownCenter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "baselib/kits/TimeKit.h"
#include "engine/core/Lifecycle.h"

namespace Com::Qarn::AppBase {

void CountDownCenter::Wake() {
  static const bool hooked = engine::Lifecycle::OnReset([] { defaultCenter_ = nullptr; });
  (void)hooked;
  defaultCenter_ = engine::Ref<CountDownCenter>(this);
}

std::shared_ptr<CountDownTimer> CountDownCenter::Find(std::string_view key) const {
  for (const auto& [k, timer] : countdownDic)
    if (k == key) return timer;
  return nullptr;
}

void CountDownCenter::StartCountDown(int seconds, const std::string& key, Listener listener) {
  engine::Ref<CountDownCenter> self(this);
  // The end action tests a Ref to the center, so a timer that outlives the center does nothing at
  // zero.
  auto timer = std::make_shared<CountDownTimer>(seconds, std::move(listener), [self, key] {
    if (self) self->StopCountDown(key);
  });
  for (auto& [k, existing] : countdownDic) {
    if (k == key) {
      // Replacing in place keeps the key unique and its position in the tick order; the old
      // timer's end action does not run.
      existing = std::move(timer);
      return;
    }
  }
  countdownDic.emplace_back(key, std::move(timer));
}

void CountDownCenter::StopCountDown(const std::string& key) {
  std::erase_if(countdownDic, [&](const auto& entry) { return entry.first == key; });
}

void CountDownCenter::StopAllCountDown() { countdownDic.clear(); }

void CountDownCenter::JoinCountDown(int seconds, const std::string& key, Listener listener) {
  if (auto timer = Find(key)) {
    timer->AddAction(std::move(listener), false);
    return;
  }
  StartCountDown(seconds, key, std::move(listener));
}

void CountDownCenter::ExitCountDown(const std::string& key, const Listener& listener) {
  auto timer = Find(key);
  if (!timer) return;
  timer->RemoveAction(listener);
  // Stopping here erases the entry without running the end action. An unknown listener removes
  // nothing.
  if (timer->ListenerCount() == 0) StopCountDown(key);
}

void CountDownCenter::ForceRefresh(const std::string& key) {
  if (countdownDic.empty() || key.empty()) return;
  if (auto timer = Find(key)) timer->NotifyObserver(true);
}

void CountDownCenter::JoinOnDayCountDown(Listener listener) {
  const std::string key(onDayCountDownKey);
  if (auto timer = Find(key)) {
    timer->AddAction(std::move(listener), false);
    return;
  }
  std::int64_t seconds = TimeKit::CalculateDailyRemainTime(TimeKit::GetServerTime());
  // A negative remainder becomes 0, which ends the count-down on its first tick, and the upper
  // bound keeps the cast to int from overflowing.
  seconds = std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max());
  JoinCountDown(static_cast<int>(seconds), key, std::move(listener));
}

void CountDownCenter::ExitOnDayCountDown(const Listener& listener) {
  if (auto timer = Find(onDayCountDownKey)) timer->RemoveAction(listener);
}

void CountDownCenter::Update() {
  if (countdownDic.empty()) return;
  // Listeners may add or erase entries during the walk, which would invalidate iterators, so the
  // keys are copied first. A key added meanwhile waits for the next frame.
  std::vector<std::string> keys;
  keys.reserve(countdownDic.size());
  for (const auto& entry : countdownDic) keys.push_back(entry.first);
  // A key stopped by an earlier timer's listener or end action in this walk is skipped.
  for (const auto& key : keys)
    if (auto timer = Find(key)) timer->NotifyObserver(false);
}

}  // namespace Com::Qarn::AppBase
