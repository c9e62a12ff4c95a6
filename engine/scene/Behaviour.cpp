/*
 * Turns activation, the enabled switch and destruction into life-cycle hooks, and forwards
 * routines and scheduled calls to a RoutineHost made on first use. Wake comes first and once, then
 * OnEnabled, and Start is left to the BehaviourRunner. kActiveAndEnabledFlag pairs each OnEnabled
 * with one OnDisabled, and the runner reads the same flag before each per-frame hook.
 */
#include "engine/scene/Behaviour.h"

#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tasks/RoutineHost.h"

namespace engine {

Behaviour::~Behaviour() = default;

void SetBehaviourHooks(Component& component, std::uint8_t mask) {
  if (auto* b = dynamic_cast<Behaviour*>(&component)) b->hooks_ = mask;
}

bool Behaviour::CanRunHooks() const {
  // The order matters: GetSceneObject() throws on a dead component.
  return IsAlive() && GetSceneObject().ActiveInHierarchy();
}

void Behaviour::CallOnEnabled() {
  if (IsActiveAndEnabled()) return;
  // Set before the hook, so that an OnEnabled that disables its behaviour finds the flag and gets
  // its OnDisabled.
  SetFlag(kActiveAndEnabledFlag, true);
  GuardedCall([this] { OnEnabled(); });
  if (!started_ && IsAlive()) {
    if (BehaviourRunner* runner = BehaviourRunner::Current()) runner->QueueStart(*this);
  }
}

void Behaviour::CallOnDisabled() {
  if (!IsActiveAndEnabled()) return;
  SetFlag(kActiveAndEnabledFlag, false);
  GuardedCall([this] { OnDisabled(); });
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!IsAlive()) return;
  Transform::NoteHierarchyChanged(&GetTransform());
  if (enabled) {
    // Before the first wake nothing runs here; HandleActivation() reads enabled_ after waking and
    // enables it then.
    if (woke_ && GetSceneObject().ActiveInHierarchy()) CallOnEnabled();
  } else {
    CallOnDisabled();
  }
}

void Behaviour::HandleActivation() {
  if (!CanRunHooks()) return;
  if (!woke_) {
    // Set before the hook, so an activation nested inside Wake cannot run Wake again. Wake runs
    // even when the behaviour is disabled.
    woke_ = true;
    GuardedCall([this] { Wake(); });
    if (!CanRunHooks()) return;  // the wake deactivated or destroyed it
  }
  if (enabled_) CallOnEnabled();
}

void Behaviour::HandleDeactivation() {
  CallOnDisabled();
  // Only deactivating the object or destroying the behaviour stops routines and scheduled calls;
  // SetEnabled(false) leaves them running.
  StopEverything();
}

void Behaviour::HandleDestroy() {
  if (destroyHandled_) return;
  destroyHandled_ = true;
  CallOnDisabled();
  if (woke_) GuardedCall([this] { OnDestroyed(); });
  // Last, so that whatever OnDisabled or OnDestroyed started is stopped too.
  StopEverything();
}

void Behaviour::StopEverything() {
  if (!routines_) return;
  routines_->StopAll();
  routines_->CancelAll();
}

RoutineHost& Behaviour::Routines() {
  if (!routines_) routines_ = std::make_unique<RoutineHost>();
  return *routines_;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsAlive()) {
    Debug::LogError("Routine not started: the behaviour is destroyed");
    return {};
  }
  if (!GetSceneObject().ActiveInHierarchy()) {
    Debug::LogError("Routine not started: '" + GetSceneObject().Name() + "' is inactive");
    return {};
  }
  return Routines().Start(std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (routines_) routines_->Stop(std::move(handle));
}

void Behaviour::StopAllRoutines() {
  if (routines_) routines_->StopAll();
}

void Behaviour::ScheduleCall(std::string method, float delay, std::function<void()> fn) {
  if (!IsAlive()) {
    Debug::LogError("Call '" + method + "' not scheduled: the behaviour is destroyed");
    return;
  }
  if (!fn) {
    // The method is looked up when the call fires, so an unknown name is reported then and not
    // here. The name is copied because `method` is moved below.
    fn = [this, name = method] {
      if (!TypeRegistry::Instance().Invoke(*this, name)) {
        Debug::LogError("Scheduled call '" + name + "': no such registered method on '" + Name() + "'");
      }
    };
  }
  Routines().Schedule(std::move(method), DurationToMicros(delay), std::move(fn));
}

void Behaviour::CancelScheduledCall(std::string_view method) {
  if (routines_) routines_->Cancel(method);
}

void Behaviour::CancelAllScheduledCalls() {
  if (routines_) routines_->CancelAll();
}

bool Behaviour::IsScheduled(std::string_view method) const {
  return routines_ && routines_->IsScheduled(method);
}

}  // namespace engine
