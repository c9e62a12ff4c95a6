#pragma once
// Animator: plays the states of an animator controller on its scene object. Each frame (step 10,
// scaled time × Speed × the state's speed) the first transition from the current state or "Any"
// whose trigger is set fires and consumes the trigger, the state time advances, and every clip
// event passed fires: the event's function is called by name, with its argument, on each
// component of the object that has it. No blending: a transition takes effect at once.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class Animator : public Behaviour {
 public:
  Animator();

  // The controller played; changing it clears the parameters and enters its default state.
  Ref<AnimatorController> Controller() const { return controller_; }
  void SetController(Ref<AnimatorController> controller);

  // Multiplies every state's playback speed; negative or NaN counts as 0.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Triggers: set until a transition consumes them or they are reset. A name that is not a
  // trigger parameter of the controller warns once per name and changes nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // The other parameter kinds; a missing or other-kind parameter reads as the default.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // The controller's parameters and clips (empty without controller).
  const std::vector<AnimatorParameter>& Parameters() const;
  const std::vector<AnimationClipData>& Clips() const;
  // Length in seconds of the first clip named exactly `name` (case-sensitive); 0 when none.
  float ClipLengthOrZero(std::string_view name) const;

  // The current state's name; empty when there is none (no controller or no states).
  const std::string& CurrentState() const;
  // Seconds into the current state's clip.
  float StateTime() const;
  // Enters the state at time 0 now (its events from time 0 fire at the next advance); an
  // unknown state warns and changes nothing.
  void Play(std::string_view state);

  // One frame's advance by `scaledMicros` of scaled time (called by the frame loop).
  void Advance(std::int64_t scaledMicros);

 protected:
  // Clears every trigger and enters the default state at 0.
  void OnEnabled() override;

 private:
  friend void RegisterAnimationTypes(TypeRegistry& registry);

  struct Value {
    bool flag = false;  // trigger or bool
    int integer = 0;
    float number = 0;
  };

  // Follows a controller changed through the registered field.
  void Sync() const;
  void Rebind() const;
  void Enter(int state) const;
  int StateIndex(std::string_view name) const;
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  Value* ValueOf(std::string_view name, AnimatorParameterType type, bool warn);
  const Value* ValueOf(std::string_view name, AnimatorParameterType type) const;
  void WarnOnce(const std::string& text) const;
  // Fires the events of the current clip in (from, to]; false when this animator must stop
  // for this frame (disabled, destroyed or moved to another state by an event).
  bool FireWindow(const AnimationClipData& clip, std::int64_t from, std::int64_t to, std::uint64_t generation);
  void FireEvent(const AnimationEventData& event);
  bool MayGoOn(std::uint64_t generation) const;

  Ref<AnimatorController> controller_;
  float speed_ = 1.0f;

  // Run-time state; mutable so that reads can follow a controller set through the field.
  mutable InstanceId boundController_ = 0;
  mutable std::vector<Value> values_;
  mutable int state_ = -1;
  mutable std::int64_t stateMicros_ = 0;
  mutable bool entered_ = false;  // events at time 0 are still due
  mutable std::uint64_t generation_ = 0;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
