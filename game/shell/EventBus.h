#pragma once
// Typed publish-and-subscribe bus. Handlers are registered per message class and called for a
// publish of exactly that class, at once, on the publisher's stack. Every publish walks the handler
// list as it was when the publish began (a list that a running publish walks is copied before it
// is changed, and kept until the outermost publish ends), a throwing handler is logged and ends
// that publish, and at most MaxCallDepth publishes run nested in each other. A handler whose
// receiver is an engine object holds it weakly: once the object is destroyed it is not called.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"

class EventBus {
 public:
  static constexpr int MaxCallDepth = 5;

  // A handler for messages of class T: bound to a receiver and a method (equal when both are the
  // same), to a free function (equal by function), or to a callable (equal to its copies only).
  // An engine object as receiver is compared by identity and held weakly.
  template <class T>
  class EventHandler {
   public:
    EventHandler() = default;
    EventHandler(std::nullptr_t) {}

    template <class C, class M>
      requires std::derived_from<C, M>
    EventHandler(C* receiver, void (M::*method)(const T&)) {
      if (receiver == nullptr || method == nullptr) return;
      BindMember<M>(static_cast<M*>(receiver), method);
      WatchReceiver(receiver);
    }

    template <class C, class M>
      requires std::derived_from<C, M>
    EventHandler(const C* receiver, void (M::*method)(const T&) const) {
      if (receiver == nullptr || method == nullptr) return;
      BindMember<const M>(static_cast<const M*>(receiver), method);
      WatchReceiver(receiver);
    }

    EventHandler(void (*function)(const T&)) {
      if (function == nullptr) return;
      using P = void (*)(const T&);
      StoreMethod(function);
      invoke_ = &InvokeFunction;
      sameMethod_ = &SameMethod<P>;
    }

    // Wraps any callable taking `const T&`; only copies of the returned handler compare equal.
    template <class F>
    static EventHandler FromCallable(F callable) {
      EventHandler h;
      auto holder = std::make_shared<F>(std::move(callable));
      h.receiver_ = holder.get();
      h.callable_ = std::move(holder);
      h.invoke_ = &InvokeCallable<F>;
      return h;
    }

    // Bound (its receiver may have died since).
    explicit operator bool() const { return invoke_ != nullptr; }
    // Bound, and its receiver (when it is an engine object) not destroyed.
    bool IsAlive() const { return invoke_ != nullptr && (!object_.IsSet() || object_.IsAlive()); }

    void operator()(const T& eventData) const {
      if (IsAlive()) invoke_(*this, eventData);
    }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
      if (a.invoke_ != b.invoke_ || a.receiver_ != b.receiver_ || !(a.object_ == b.object_)) return false;
      if (a.invoke_ == nullptr) return true;
      if (a.sameMethod_ != b.sameMethod_) return false;
      return a.sameMethod_ == nullptr || a.sameMethod_(a, b);
    }

   private:
    friend class EventBus;

    // Lists hold bound handlers only; a watched receiver is checked by its invoker.
    void CallBound(const T& eventData) const { invoke_(*this, eventData); }

    template <class C>
    void WatchReceiver(C* receiver) {
      const engine::Object* object = nullptr;
      if constexpr (std::is_base_of_v<engine::Object, C>) {
        object = receiver;
      } else if constexpr (std::is_polymorphic_v<C>) {
        object = dynamic_cast<const engine::Object*>(receiver);
      }
      if (object == nullptr) return;
      object_ = engine::Ref<engine::Object>(const_cast<engine::Object*>(object));
      invoke_ = watchedInvoke_;
    }

    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    template <class P>
    void StoreMethod(P method) {
      static_assert(sizeof(P) <= kMethodSize && std::is_trivially_copyable_v<P>);
      std::memcpy(method_, &method, sizeof(P));
    }

    template <class P>
    P LoadMethod() const {
      P method;
      std::memcpy(&method, method_, sizeof(P));
      return method;
    }

    template <class M, class P>
    void BindMember(M* receiver, P method) {
      receiver_ = const_cast<std::remove_const_t<M>*>(receiver);
      StoreMethod(method);
      invoke_ = &InvokeMember<M, P>;
      watchedInvoke_ = &InvokeWatchedMember<M, P>;
      sameMethod_ = &SameMethod<P>;
    }

    template <class M, class P>
    static void InvokeMember(const EventHandler& h, const T& eventData) {
      (static_cast<M*>(h.receiver_)->*h.LoadMethod<P>())(eventData);
    }

    template <class M, class P>
    static void InvokeWatchedMember(const EventHandler& h, const T& eventData) {
      if (h.object_.IsAlive()) InvokeMember<M, P>(h, eventData);
    }

    static void InvokeFunction(const EventHandler& h, const T& eventData) {
      h.LoadMethod<void (*)(const T&)>()(eventData);
    }

    template <class F>
    static void InvokeCallable(const EventHandler& h, const T& eventData) {
      (*static_cast<F*>(h.receiver_))(eventData);
    }

    template <class P>
    static bool SameMethod(const EventHandler& a, const EventHandler& b) {
      return a.LoadMethod<P>() == b.LoadMethod<P>();
    }

    using Invoker = void (*)(const EventHandler&, const T&);
    using Comparer = bool (*)(const EventHandler&, const EventHandler&);

    Invoker invoke_ = nullptr;
    Invoker watchedInvoke_ = nullptr;  // the member invoker that checks the receiver first
    Comparer sameMethod_ = nullptr;
    void* receiver_ = nullptr;
    alignas(void*) unsigned char method_[kMethodSize] = {};
    std::shared_ptr<void> callable_;
    engine::Ref<engine::Object> object_;  // set when the receiver is an engine object
  };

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
      for (const EventHandler<T>* it = handlers.data(); it != end; ++it)
        it->CallBound(eventMessage);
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

  std::vector<Entry> _events;  // indexed by message type key
  std::vector<std::unique_ptr<ListBase>> _retired;
  int _eventsInCall = 0;
};
