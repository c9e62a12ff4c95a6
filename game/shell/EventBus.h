#pragma once
// Typed publish-and-subscribe bus. Handlers are registered per message class and called for a
// publish of exactly that class, at once, on the publisher's stack. Every publish walks the handler
// list as it was when the publish began (a list that a running publish walks is copied before it
// is changed, and kept until the outermost publish ends), a throwing handler is logged and ends
// that publish, and at most MaxCallDepth publishes run nested in each other. A handler whose
// receiver is an engine object holds it weakly: once the object is destroyed it is not called.

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/log/Debug.h"

class EventBus {
 public:
  static constexpr int MaxCallDepth = 5;

  // A handler for messages of class T: an engine::Delegate bound to a receiver and a method
  // (equal when both are the same), to a free function (equal by function), or to a callable
  // (equal to its copies only). An engine object as receiver is compared by identity and held
  // weakly.
  template <class T>
  using EventHandler = engine::Delegate<void(const T&)>;

  // Sees every publish of every bus first, before the depth limit and the handlers (traces).
  using PublishObserver = void (*)(const std::type_info& type, const void* message);
  static void SetPublishObserver(PublishObserver observer) { publishObserver_ = observer; }

  EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Appends the handler to the list of T (a null handler is ignored); duplicates run once each.
  template <class T>
  void Subscribe(EventHandler<T> eventAction) {
    if (!eventAction) return;
    Entry& entry = EntryFor(TypeKey<T>());
    entry.present = true;
    auto& handlers = Writable<T>(entry).handlers;
    std::erase_if(handlers, [](const EventHandler<T>& h) { return !h.IsAlive(); });
    handlers.push_back(std::move(eventAction));
  }

  template <class C, class M, class T>
    requires std::derived_from<C, M>
  void Subscribe(C* receiver, void (M::*method)(const T&)) {
    Subscribe<T>(EventHandler<T>(receiver, method));
  }

  // Removes the last handler equal to `eventAction`; an emptied entry is dropped unless keepEvent.
  template <class T>
  void Unsubscribe(const EventHandler<T>& eventAction, bool keepEvent) {
    if (!eventAction) return;
    Entry* entry = Find(TypeKey<T>());
    if (entry == nullptr) return;
    const auto& current = static_cast<const HandlerList<T>&>(*entry->list).handlers;
    for (std::size_t i = current.size(); i-- > 0;) {
      if (current[i] == eventAction) {
        auto& handlers = Writable<T>(*entry).handlers;
        handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    if (static_cast<const HandlerList<T>&>(*entry->list).handlers.empty() && !keepEvent) Remove(*entry);
  }

  template <class C, class M, class T>
    requires std::derived_from<C, M>
  void Unsubscribe(C* receiver, void (M::*method)(const T&), bool keepEvent) {
    Unsubscribe<T>(EventHandler<T>(receiver, method), keepEvent);
  }

  // Drops every handler of T: the entry stays with an empty list when keepEvent, else it goes.
  template <class T>
  void UnsubscribeAll(bool keepEvent) {
    Entry* entry = Find(TypeKey<T>());
    if (entry == nullptr) return;
    if (keepEvent)
      Replace(*entry, std::make_unique<HandlerList<T>>());
    else
      Remove(*entry);
  }

  void UnsubscribeAndClearAllEvents();

  // Calls the handlers of exactly T in subscription order over the list of this moment. Dropped
  // silently while MaxCallDepth publishes are running; a throwing handler is logged and the
  // handlers after it are skipped; nothing reaches the publisher.
  template <class T>
  void Publish(const T& eventMessage) {
    if (publishObserver_ != nullptr) publishObserver_(typeid(T), &eventMessage);
    if (_eventsInCall >= MaxCallDepth) return;
    const Entry* entry = Find(TypeKey<T>());
    if (entry == nullptr) return;
    ListBase* snapshot = entry->list.get();
    const auto& handlers = static_cast<const HandlerList<T>&>(*snapshot).handlers;
    if (handlers.empty()) return;
    ++snapshot->pins;
    ++_eventsInCall;
    try {
      // The pinned list cannot change while it is walked.
      const EventHandler<T>* end = handlers.data() + handlers.size();
      for (const EventHandler<T>* it = handlers.data(); it != end; ++it) (*it)(eventMessage);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
    --snapshot->pins;
    if (--_eventsInCall == 0 && !_retired.empty()) _retired.clear();
  }

  // Inspection.
  template <class T>
  bool HasEvent() const {
    return Find(TypeKey<T>()) != nullptr;
  }
  template <class T>
  int HandlerCount() const {
    const Entry* entry = Find(TypeKey<T>());
    return entry == nullptr ? 0 : static_cast<int>(static_cast<const HandlerList<T>&>(*entry->list).handlers.size());
  }
  int EventsInCall() const { return _eventsInCall; }
  int EventCount() const;

 private:
  struct ListBase {
    virtual ~ListBase() = default;
    int pins = 0;  // running publishes walking this list
  };
  template <class T>
  struct HandlerList final : ListBase {
    HandlerList() = default;
    explicit HandlerList(const std::vector<EventHandler<T>>& from) : handlers(from) {}
    std::vector<EventHandler<T>> handlers;
  };
  struct Entry {
    bool present = false;
    std::unique_ptr<ListBase> list;
  };

  static std::size_t NextTypeKey();
  template <class T>
  static std::size_t TypeKey() {
    static const std::size_t key = NextTypeKey();
    return key;
  }

  Entry& EntryFor(std::size_t key);
  Entry* Find(std::size_t key) { return key < _events.size() && _events[key].present ? &_events[key] : nullptr; }
  const Entry* Find(std::size_t key) const {
    return key < _events.size() && _events[key].present ? &_events[key] : nullptr;
  }
  // Gives the entry a new list; an old one that a publish walks stays alive until it ends.
  void Replace(Entry& entry, std::unique_ptr<ListBase> list) {
    if (entry.list && entry.list->pins > 0) _retired.push_back(std::move(entry.list));
    entry.list = std::move(list);
  }
  void Remove(Entry& entry) {
    entry.present = false;
    Replace(entry, nullptr);
  }

  // The list of the entry, copied first when a running publish walks it.
  template <class T>
  HandlerList<T>& Writable(Entry& entry) {
    if (!entry.list) {
      entry.list = std::make_unique<HandlerList<T>>();
    } else if (entry.list->pins > 0) {
      Replace(entry, std::make_unique<HandlerList<T>>(static_cast<const HandlerList<T>&>(*entry.list).handlers));
    }
    return static_cast<HandlerList<T>&>(*entry.list);
  }

  static inline PublishObserver publishObserver_ = nullptr;

  std::vector<Entry> _events;  // indexed by message type key
  std::vector<std::unique_ptr<ListBase>> _retired;
  int _eventsInCall = 0;
};
