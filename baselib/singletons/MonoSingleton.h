#pragma once
// Behaviour singleton base: a component of type T publishes itself in Instance() when it wakes,
// replacing any earlier one (the last to wake wins). Nothing creates one and nothing clears
// Instance(): after the current one is destroyed it refers to a destroyed component.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static engine::Ref<T> Instance() { return instance_; }
  static void SetInstance(engine::Ref<T> instance) { instance_ = std::move(instance); }

 protected:
  // A derived class that handles waking itself calls this first.
  void Wake() override { instance_ = engine::Ref<T>(static_cast<T*>(this)); }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Com::Qarn::AppBase
