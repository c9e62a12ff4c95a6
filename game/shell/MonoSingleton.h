#pragma once
// Component singleton of the event-bus plugin: the last component of type T to wake is
// Instance(); it is never made on demand, and a destroyed one tests as absent.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/core/Lifecycle.h"

namespace UIGeneralModule::Plugin::Singleton {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static engine::Ref<T> Instance() { return instance_; }
  static void SetInstance(engine::Ref<T> value) { instance_ = std::move(value); }

 protected:
  // A derived class that handles waking calls this first.
  void Wake() override {
    static const bool resetRegistered = [] {
      engine::Lifecycle::OnReset([] { instance_ = nullptr; });
      return true;
    }();
    (void)resetRegistered;
    instance_ = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace UIGeneralModule::Plugin::Singleton
