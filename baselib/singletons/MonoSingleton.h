#pragma once
// Behaviour singleton base: a component of type T publishes itself in Instance() when it wakes,
// replacing any earlier one (the last to wake wins). It is never made on demand; once the current
// one is destroyed Instance() refers to a destroyed component (tests false) until another wakes,
// and a lifecycle reset clears it. The game's event-bus plugin MonoSingleton is this class.

#include "engine/core/Lifecycle.h"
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
  void Wake() override {
    static const bool hooked = engine::Lifecycle::OnReset([] { instance_ = nullptr; });
    (void)hooked;
    instance_ = engine::Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Com::Qarn::AppBase
