#pragma once
// Behaviour base of a service: registers itself in Service<T> when it wakes, or destroys itself at
// once when an instance is registered already; the registered one leaves the registry when it is
// destroyed.

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/Service.h"

template <class T>
class BehaviourService : public engine::Behaviour {
 protected:
  virtual void OnCreateService() = 0;
  virtual void OnDestroyService() = 0;

  void Wake() override {
    if (Service<T>::IsRegistered()) {
      engine::DestroyImmediate(*this);
      return;
    }
    Service<T>::Register(static_cast<T*>(this));
    OnCreateService();
  }

  void OnDestroyed() override {
    T* self = static_cast<T*>(this);
    if (Service<T>::Registered() != self) return;  // a duplicate destroyed when it woke
    OnDestroyService();
    Service<T>::Unregister(self, false);
  }
};
