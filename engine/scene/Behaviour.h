#pragma once
// Behaviour: a component with an enabled switch, life-cycle hooks, per-frame hooks, routines and
// scheduled calls.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/BehaviourHooks.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/RoutineHost.h"

namespace engine {

class BehaviourRunner;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return enabled_; }
  // Enabling on an active object runs OnEnabled (and queues Start); disabling runs OnDisabled.
  void SetEnabled(bool enabled);
  // OnEnabled ran and OnDisabled has not since.
  bool IsActiveAndEnabled() const { return Flags() & kActiveAndEnabledFlag; }

  // Runs the routine's first step now. On an inactive or dead behaviour it logs an error and
  // gives an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `fn` (or, when empty, the registered method named `method`) once `delay` seconds of
  // scaled time have passed, in the routine step.
  void ScheduleCall(std::string method, float delay, std::function<void()> fn = {});
  void CancelScheduledCall(std::string_view method);
  void CancelAllScheduledCalls();
  bool IsScheduled(std::string_view method) const;

 protected:
  Behaviour() = default;

  virtual void Wake() {}
  virtual void OnEnabled() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  // Lower runs first; ties by creation order. Read once, when the behaviour is queued to start.
  virtual int ExecutionOrder() const { return 0; }

  void HandleActivation() override;
  void HandleDeactivation() override;
  void HandleDestroy() override;

 private:
  friend class BehaviourRunner;
  friend void SetBehaviourHooks(Component& component, std::uint8_t mask);

  bool CanRunHooks() const;
  void CallOnEnabled();
  void CallOnDisabled();
  void StopEverything();
  RoutineHost& Routines();

  std::unique_ptr<RoutineHost> routines_;
  int order_ = 0;
  std::uint8_t hooks_ = kAllHooks;  // the per-frame hooks this type overrides
  bool enabled_ = true;
  bool woke_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyHandled_ = false;
};

}  // namespace engine
