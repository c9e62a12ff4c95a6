/*
 * Gives a scene one shared bus whose lifetime follows the service hooks: creation makes it,
 * destruction clears it. Each forwarding call checks for the bus first, so a call made before the
 * service is created is dropped without an error and is not replayed later.
 */
#pragma once
// The scene's event bus: a behaviour service owning one EventBus and forwarding to it.

#include <memory>

#include "game/shell/BehaviourService.h"
#include "game/shell/EventBus.h"

class SceneEventBus : public BehaviourService<SceneEventBus> {
 public:
  template <class T>
  void Subscribe(EventBus::EventHandler<T> eventAction) {
    if (_eb) _eb->Subscribe<T>(std::move(eventAction));
  }
  // T is deduced from the method's parameter, so callers need not name the event. M may be a base
  // of C, which lets an inherited method be subscribed through a derived receiver.
  template <class C, class M, class T>
    requires std::derived_from<C, M>
  void Subscribe(C* receiver, void (M::*method)(const T&)) {
    Subscribe<T>(EventBus::EventHandler<T>(receiver, method));
  }
  template <class T>
  void Unsubscribe(const EventBus::EventHandler<T>& eventAction, bool keepEvent) {
    if (_eb) _eb->Unsubscribe<T>(eventAction, keepEvent);
  }
  template <class C, class M, class T>
    requires std::derived_from<C, M>
  void Unsubscribe(C* receiver, void (M::*method)(const T&), bool keepEvent) {
    // Builds a fresh handler instead of keeping the subscribed one, so the receiver and method
    // must be the same pair that was subscribed.
    Unsubscribe<T>(EventBus::EventHandler<T>(receiver, method), keepEvent);
  }
  template <class T>
  void UnsubscribeAll(bool keepEvent) {
    if (_eb) _eb->UnsubscribeAll<T>(keepEvent);
  }
  void UnsubscribeAndClearAllEvents() {
    if (_eb) _eb->UnsubscribeAndClearAllEvents();
  }
  template <class T>
  void Publish(const T& eventMessage) {
    if (_eb) _eb->Publish(eventMessage);
  }

  // The owned bus; null until the component registered as the service.
  EventBus* Bus() const { return _eb.get(); }

 protected:
  void OnCreateService() override { _eb = std::make_unique<EventBus>(); }
  // Empties the bus but keeps the object, so Bus() stays non-null and later calls reach a bus
  // without the earlier subscriptions.
  void OnDestroyService() override {
    if (_eb) _eb->UnsubscribeAndClearAllEvents();
  }

 private:
  std::unique_ptr<EventBus> _eb;
};
