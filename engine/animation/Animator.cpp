/*
 * Plays an AnimatorController's states: keeps parameter values and the time in the current state,
 * follows transitions and calls the clips' events on the owner's components. Public calls first
 * run Sync where they depend on the bound state, which rebuilds it when the controller has
 * changed. Advance then takes at most one trigger transition, moves the time and fires the events
 * it passed. Event callbacks may change or destroy the animator, so a generation number, raised on
 * each state entry and rebind, tells Advance when to stop.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimatorDriver.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/DurationToMicros.h"

namespace engine {

namespace {

// Past this many loop crossings in one advance the rest of the advance is skipped silently.
constexpr int kMaxLoopCrossingsPerAdvance = 1000;
// A step never exceeds this (about 31 years): keeps the sums far from overflow.
constexpr double kMaxStepMicros = 1e15;

// Scales the frame's time by both speeds: 20,000 µs at speed 1.5 and state speed 2 give 60,000.
// Time never runs backwards, as a negative product gives 0.
std::int64_t StepMicros(std::int64_t scaledMicros, float speed, float stateSpeed) {
  const double step = static_cast<double>(scaledMicros) * static_cast<double>(speed) * static_cast<double>(stateSpeed);
  // Negated so that NaN, which fails every comparison, also gives 0.
  if (!(step > 0.0)) return 0;
  if (step >= kMaxStepMicros) return static_cast<std::int64_t>(kMaxStepMicros);
  return RoundPositiveMicros(step);
}

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

Animator::Animator() {
  if (AnimatorDriver* driver = AnimatorDriver::Current()) driver->Add(*this);
}

void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = std::move(controller);
  Sync();
}

// Compares ids, with 0 for no controller or a destroyed one, so losing the controller also clears
// values and state. It is const so that the getters can call it too.
void Animator::Sync() const {
  const InstanceId id = controller_.IsAlive() ? controller_.Id() : 0;
  if (id == boundController_) return;
  boundController_ = id;
  Rebind();
}

void Animator::Rebind() const {
  const AnimatorController* c = controller_.Get();
  // One value per parameter at the same index, all back to their defaults; values set under the
  // former controller are lost.
  values_.assign(c ? c->parameters.size() : 0, Value{});
  state_ = -1;
  stateMicros_ = 0;
  entered_ = false;
  // Raised even when no default state is entered, so an Advance that is firing events stops.
  ++generation_;
  if (c) {
    const int index = StateIndex(c->defaultState);
    if (index >= 0) Enter(index);
  }
}

// Entering the current state again restarts it and raises the generation as well. A state of -1
// leaves the animator without one, and Advance then does nothing.
void Animator::Enter(int state) const {
  state_ = state;
  stateMicros_ = 0;
  entered_ = state >= 0;
  ++generation_;
}

int Animator::StateIndex(std::string_view name) const {
  const AnimatorController* c = controller_.Get();
  if (!c) return -1;
  for (std::size_t i = 0; i < c->states.size(); ++i)
    if (c->states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  const AnimatorController* c = controller_.Get();
  if (!c) return -1;
  // The first parameter of that name decides: if its type differs, the answer is -1 and a later
  // one of the same name is not considered.
  for (std::size_t i = 0; i < c->parameters.size(); ++i)
    if (c->parameters[i].name == name) return c->parameters[i].type == type ? static_cast<int>(i) : -1;
  return -1;
}

Animator::Value* Animator::ValueOf(std::string_view name, AnimatorParameterType type, bool warn) {
  Sync();
  const int index = ParameterIndex(name, type);
  // The size test covers a parameter list that has grown since the values were bound.
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) {
    if (warn) {
      const std::string owner = IsAlive() ? GetSceneObject().Name() : Name();
      WarnOnce("Animator on '" + owner + "': parameter '" + std::string(name) + "' does not exist");
    }
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(index)];
}

const Animator::Value* Animator::ValueOf(std::string_view name, AnimatorParameterType type) const {
  Sync();
  const int index = ParameterIndex(name, type);
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return nullptr;
  return &values_[static_cast<std::size_t>(index)];
}

void Animator::WarnOnce(const std::string& text) const {
  // Repeats of the same text are dropped, so a bad name used every frame logs once per animator.
  if (warned_.insert(text).second) Debug::LogWarning(text);
}

void Animator::SetTrigger(std::string_view name) {
  if (Value* v = ValueOf(name, AnimatorParameterType::Trigger, true)) v->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = ValueOf(name, AnimatorParameterType::Trigger, true)) v->flag = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* v = ValueOf(name, AnimatorParameterType::Trigger);
  return v && v->flag;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = ValueOf(name, AnimatorParameterType::Bool, true)) v->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = ValueOf(name, AnimatorParameterType::Bool);
  return v && v->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = ValueOf(name, AnimatorParameterType::Int, true)) v->integer = value;
}

int Animator::GetInteger(std::string_view name) const {
  const Value* v = ValueOf(name, AnimatorParameterType::Int);
  return v ? v->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = ValueOf(name, AnimatorParameterType::Float, true)) v->number = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = ValueOf(name, AnimatorParameterType::Float);
  return v ? v->number : 0.0f;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
  static const std::vector<AnimatorParameter> kNone;
  const AnimatorController* c = controller_.Get();
  return c ? c->parameters : kNone;
}

const std::vector<AnimationClipData>& Animator::Clips() const {
  static const std::vector<AnimationClipData> kNone;
  const AnimatorController* c = controller_.Get();
  return c ? c->clips : kNone;
}

float Animator::ClipLengthOrZero(std::string_view name) const {
  const AnimatorController* c = controller_.Get();
  const AnimationClipData* clip = c ? c->FindClip(name) : nullptr;
  return clip ? clip->length : 0.0f;
}

const std::string& Animator::CurrentState() const {
  Sync();
  const AnimatorController* c = controller_.Get();
  if (!c || state_ < 0 || static_cast<std::size_t>(state_) >= c->states.size()) return EmptyText();
  return c->states[static_cast<std::size_t>(state_)].name;
}

float Animator::StateTime() const {
  Sync();
  return static_cast<float>(static_cast<double>(stateMicros_) / 1e6);
}

void Animator::Play(std::string_view state) {
  Sync();
  const int index = StateIndex(state);
  if (index < 0) {
    const std::string owner = IsAlive() ? GetSceneObject().Name() : Name();
    WarnOnce("Animator on '" + owner + "': state '" + std::string(state) + "' does not exist");
    return;
  }
  Enter(index);
}

// Enabling clears pending triggers and restarts the default state, while bools, integers and
// floats keep their values.
void Animator::OnEnabled() {
  Sync();
  const AnimatorController* c = controller_.Get();
  if (c) {
    for (std::size_t i = 0; i < c->parameters.size() && i < values_.size(); ++i)
      if (c->parameters[i].type == AnimatorParameterType::Trigger) values_[i].flag = false;
  }
  Enter(c ? StateIndex(c->defaultState) : -1);
}

// Asked after every event, since its receiver may have destroyed or disabled the owner, switched
// state or removed the controller. The clip and state references in Advance may be used further
// only if this holds.
bool Animator::MayGoOn(std::uint64_t generation) const {
  return IsAlive() && !IsDestroyPending() && IsActiveAndEnabled() && generation_ == generation &&
         controller_.IsAlive();
}

void Animator::Advance(std::int64_t scaledMicros) {
  Sync();
  const AnimatorController* c = controller_.Get();
  if (!c || state_ < 0 || static_cast<std::size_t>(state_) >= c->states.size()) return;

  // The first transition from this state or "Any" whose trigger is set. With no flag set at all
  // none can fire, and the names need not be compared.
  const std::string& current = c->states[static_cast<std::size_t>(state_)].name;
  if (std::any_of(values_.begin(), values_.end(), [](const Value& v) { return v.flag; })) {
    for (const AnimatorTransitionData& t : c->transitions) {
      if (t.from != AnimatorController::kAnyState && t.from != current) continue;
      const int trigger = ParameterIndex(t.trigger, AnimatorParameterType::Trigger);
      if (trigger < 0 || !values_[static_cast<std::size_t>(trigger)].flag) continue;
      const int target = StateIndex(t.to);
      // An unknown target is passed over with its trigger still set, and a later transition may
      // use it.
      if (target < 0) continue;
      // The trigger is used up by the transition it fires; the break below limits an advance to
      // one, so other triggers wait for the next.
      values_[static_cast<std::size_t>(trigger)].flag = false;
      Enter(target);
      break;
    }
  }

  // Taken after the transition above, so that only changes made by event receivers count.
  const std::uint64_t generation = generation_;
  const AnimatorStateData& state = c->states[static_cast<std::size_t>(state_)];
  const AnimationClipData* clip = state.clip.empty() ? nullptr : c->FindClip(state.clip);
  const std::int64_t length = clip ? DurationToMicros(clip->length) : 0;
  const std::int64_t step = StepMicros(scaledMicros, speed_, state.speed);
  std::int64_t from = entered_ ? -1 : stateMicros_;  // on entry an event at 0 is due
  entered_ = false;

  // A zero length must take this branch: the loop below would never use up its step and would
  // divide by zero. A state without a clip has length 0, so it goes to its exitTo in this same
  // advance.
  if (!clip || !clip->loop || length == 0) {
    // Stops at the clip's end: at 490,000 of 500,000 µs, a step of 20,000 gives 500,000. The
    // 10,000 left over are not passed to the next state.
    const std::int64_t to = std::min(stateMicros_ + step, length);
    stateMicros_ = to;
    if (clip && !FireWindow(*clip, from, to, generation)) return;
    if (to >= length && !state.exitTo.empty()) Enter(StateIndex(state.exitTo));
    return;
  }

  std::int64_t remaining = step;
  // Each pass plays to the clip's end or uses up the step. With length 1,000,000, time 900,000 and
  // step 2,250,000, three crossings use 100,000 and twice 1,000,000, and the state ends at
  // 150,000.
  for (int crossings = 0;; ++crossings) {
    if (crossings == kMaxLoopCrossingsPerAdvance) {
      // The time still lands where it would have; only the events of the skipped cycles are lost.
      stateMicros_ = (stateMicros_ + remaining) % length;
      return;
    }
    // Strictly less, so landing exactly on the end counts as a crossing and the next pass fires
    // the new cycle's event at 0.
    if (remaining < length - stateMicros_) {
      stateMicros_ += remaining;
      FireWindow(*clip, from, stateMicros_, generation);
      return;
    }
    remaining -= length - stateMicros_;
    // Set before the events fire, so a receiver at the clip's end reads a StateTime of 0.
    stateMicros_ = 0;
    if (!FireWindow(*clip, from, length, generation)) return;
    from = -1;  // the next cycle starts: its event at 0 is due
  }
}

// Fires the events later than from and not later than to, so adjoining windows never fire one
// twice; from -1 takes in an event at 0. They run in list order, not sorted by time. False means
// the caller must stop at once.
bool Animator::FireWindow(const AnimationClipData& clip, std::int64_t from, std::int64_t to,
                          std::uint64_t generation) {
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    const AnimationEventData& event = clip.events[i];
    const std::int64_t at = DurationToMicros(event.time);
    if (at <= from || at > to) continue;
    FireEvent(event);
    if (!MayGoOn(generation)) return false;
  }
  return true;
}

void Animator::FireEvent(const AnimationEventData& event) {
  SceneObject& owner = GetSceneObject();
  const TypeRegistry& registry = TypeRegistry::Instance();
  bool received = false;
  for (const Ref<Component>& ref : owner.Components()) {
    Component* component = ref.Get();
    if (!component || !registry.HasMethod(*component, event.function)) continue;
    // Set before the call, so a receiver that fails still counts as one.
    received = true;
    GuardedCall([&] { registry.Invoke(*component, event.function, event.argument); });
  }
  if (!received) WarnOnce("AnimationEvent '" + event.function + "' on '" + owner.Name() + "' has no receiver");
}

}  // namespace engine
