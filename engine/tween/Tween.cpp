/*
 * Implements the chainable handle over a shared TweenCore. Setters go through Live(), so on a
 * default handle or a stopped core they change nothing and still return the handle. Loops and
 * delay are refused with an error once a sequence is the parent, while delay and relative also
 * need a core that was never updated or positioned.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

namespace {

// True means the change must be refused. SlotLength() is computed from delay and loops, so a
// change after joining would shift the tween's end within its sequence.
bool TimingFixed(const detail::TweenCore& core, const char* setting) {
  if (core.parent == nullptr) return false;
  Debug::LogErrorFormat("Tween: {0} of a tween inside a sequence cannot change", setting);
  return true;
}

}  // namespace

// Stopped() also looks at the parents, so a tween held by a finished sequence counts as inactive
// here.
detail::TweenCore* Tween::Live() const { return core_ && !core_->Stopped() ? core_.get() : nullptr; }

Tween& Tween::Ease(tween::Ease value) {
  if (auto* core = Live()) core->ease = value;
  return *this;
}

Tween& Tween::Loops(int count, LoopType type) {
  if (auto* core = Live(); core && !TimingFixed(*core, "Loops")) {
    core->loops = count;
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::Delay(float seconds) {
  // The order of the tests matters: inside a sequence an error is logged, whereas a standalone
  // tween that has begun ignores the call silently.
  if (auto* core = Live(); core && !TimingFixed(*core, "Delay") && core->IsPristine()) {
    core->SetDelay(DurationToMicros(seconds));
  }
  return *this;
}

Tween& Tween::TimeBase(engine::TimeBase value) {
  if (auto* core = Live()) core->timeBase = value;
  return *this;
}

Tween& Tween::Relative(bool relative) {
  if (auto* core = Live(); core && core->IsPristine()) core->relative = relative;
  return *this;
}

Tween& Tween::LinkTo(std::function<bool()> isAlive) {
  if (auto* core = Live()) core->AddLink(std::move(isAlive));
  return *this;
}

Tween& Tween::LinkTo(const Object& object) { return LinkTo(AliveCheckOf(object)); }

Tween& Tween::SetTarget(TweenTarget target) {
  if (auto* core = Live()) core->SetTarget(std::move(target));
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* core = Live()) core->SetCallback(detail::Slot::Start, std::move(fn));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* core = Live()) core->SetCallback(detail::Slot::Update, std::move(fn));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto* core = Live()) core->SetCallback(detail::Slot::StepComplete, std::move(fn));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* core = Live()) core->SetCallback(detail::Slot::Complete, std::move(fn));
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* core = Live()) core->Kill(complete);
}

void Tween::SafeComplete(bool withCallbacks) {
  auto* core = Live();
  if (core == nullptr) return;
  if (withCallbacks) {
    core->Kill(true);
  } else {
    // Sets a flag that keeps FireFn() from running stored functions, but still writes the end
    // values.
    core->CompleteQuietly();
  }
}

bool Tween::IsActive() const { return Live() != nullptr; }

}  // namespace engine::tween
