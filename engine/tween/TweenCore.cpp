/*
 * Runs the life of a tween: waiting, an optional delay, playing its loops, finished. A standalone
 * tween is pushed forward by frame deltas through AdvanceSlow() and Play(), while one held by a
 * sequence is placed at an absolute time by DriveTo(); both begin it on first play, then evaluate
 * and fire callbacks. User code may kill the tween at these points, so Stopped() or the result of
 * Fire() is tested before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween::detail {

namespace {

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  if (a <= 0 || b <= 0) return 0;
  // Dividing first detects the overflow without causing it; the result then sticks at the largest
  // value.
  if (a > std::numeric_limits<std::int64_t>::max() / b) return std::numeric_limits<std::int64_t>::max();
  return a * b;
}

}  // namespace

TweenCore::Extras& TweenCore::GetExtras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

void TweenCore::SetCallback(Slot slot, std::function<void()> fn) {
  if (released_) return;
  // Each slot has one bit, so Complete (3) is bit 8. Fire() reads the mask first and touches
  // extras_ only when the bit is set.
  const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(slot));
  // The short way in Advance() fires no callbacks, so it must be off before the next update.
  if (slot == Slot::Update) fast_ = false;
  if (fn) {
    callbackMask_ |= bit;
  } else {
    callbackMask_ &= static_cast<std::uint8_t>(~bit);
  }
  GetExtras().callbacks[static_cast<std::size_t>(slot)] = std::move(fn);
}

void TweenCore::SetDelay(std::int64_t micros) {
  // A zero delay needs no Extras, but if they exist it must still overwrite an earlier delay.
  if (released_ || (micros == 0 && !extras_)) return;
  GetExtras().delayMicros = micros;
}

void TweenCore::SetTarget(TweenTarget target) {
  if (released_) return;
  GetExtras().targetId = target.id;
  if (target.isAlive) {
    checksLiveness_ = true;
    fast_ = false;
  }
  GetExtras().targetAlive = std::move(target.isAlive);
}

void TweenCore::AddLink(std::function<bool()> isAlive) {
  if (released_ || !isAlive) return;
  checksLiveness_ = true;
  fast_ = false;
  GetExtras().links.push_back(std::move(isAlive));
}

// Walks up through nested sequences, so one finished ancestor stops a tween whose own phase is
// still open.
bool TweenCore::StoppedAbove() const {
  for (const TweenCore* t = parent; t != nullptr; t = t->parent) {
    if (t->phase_ == Phase::Finished) return true;
  }
  return false;
}

bool TweenCore::FireFn(std::function<void()>& fn) {
  if (!fn || quiet_) return !Stopped();
  // The running function is held outside its slot, so the callback may replace or clear it.
  std::function<void()> running = std::move(fn);
  fn = nullptr;
  try {
    running();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  // A replacement set during the call wins, and after ReleaseCallbacks() nothing is stored again.
  if (!fn && !released_) fn = std::move(running);
  return !Stopped();
}

std::int64_t TweenCore::PlayCount() const {
  // Endless is -1 on its own, but a single play inside a sequence, which needs a slot of finite
  // length.
  if (loops < 0) return parent != nullptr ? 1 : -1;
  return std::max(loops, 1);
}

std::int64_t TweenCore::FinalLoopIndex() const {
  const std::int64_t count = PlayCount();
  return count < 0 ? loopIndex_ : count - 1;
}

std::int64_t TweenCore::SlotLength() const {
  const std::int64_t count = loops < 0 ? 1 : std::max(loops, 1);
  // With a delay of 500000, a duration of 1000000 and 3 loops the slot is 3500000 microseconds.
  return SaturatingAddMicros(DelayMicros(), SaturatingMul(durationMicros, count));
}

bool TweenCore::CheckAlive() const {
  if (!extras_) return true;
  if (extras_->targetAlive && !extras_->targetAlive()) return false;
  for (const auto& link : extras_->links) {
    if (link && !link()) return false;
  }
  return true;
}

// An id of 0 is the unset value, so it matches no tween.
bool TweenCore::HasTarget(std::int64_t id) const { return id != 0 && extras_ && extras_->targetId == id; }

void TweenCore::ReleaseCallbacks() {
  released_ = true;
  callbackMask_ = 0;
  if (!extras_) return;
  // Cleared in place: a function still running keeps its slot.
  for (auto& fn : extras_->callbacks) fn = nullptr;
  extras_->targetAlive = nullptr;
  extras_->links.clear();
}

bool TweenCore::Begin() {
  // Set before any user code runs, so a Kill(true) from OnStart does not begin the tween a second
  // time.
  started_ = true;
  ReadStart();
  return Fire(Slot::Start);
}

void TweenCore::AdvanceSlow(std::int64_t deltaMicros) {
  if (phase_ == Phase::Finished) return;
  if (!Alive()) {
    Finish();
    return;
  }
  deltaMicros = std::max<std::int64_t>(deltaMicros, 0);
  if (phase_ == Phase::Waiting) phase_ = DelayMicros() > 0 ? Phase::Delaying : Phase::Playing;
  if (phase_ == Phase::Delaying) {
    // This phase is entered only with a delay above 0, which lives in Extras, so the pointer is
    // not null.
    Extras& x = *extras_;
    x.delayElapsed = SaturatingAddMicros(x.delayElapsed, deltaMicros);
    if (x.delayElapsed < x.delayMicros) return;
    // With a delay of 100000, 90000 already waited and a delta of 16000, the play starts with
    // 6000.
    deltaMicros = x.delayElapsed - x.delayMicros;  // the leftover goes into the play
    phase_ = Phase::Playing;
  }
  Play(deltaMicros);
}

void TweenCore::Play(std::int64_t deltaMicros) {
  if (!started_ && !Begin()) return;
  // Goes round again only for zero-length loops of a finite count; an endless one must return, or
  // it would never leave this function.
  for (;;) {
    elapsed_ = SaturatingAddMicros(elapsed_, deltaMicros);
    const bool ended = elapsed_ >= durationMicros;
    if (ended) elapsed_ = durationMicros;  // leftover past the play's end is dropped
    Evaluate(elapsed_, ended);
    if (Stopped() || !Fire(Slot::Update) || !ended) return;
    if (!Fire(Slot::StepComplete)) return;
    const std::int64_t count = PlayCount();
    if (count >= 0 && loopIndex_ + 1 >= count) {
      // Finished before OnComplete fires, so the callback sees an inactive tween and a Kill() from
      // it does nothing.
      Finish();
      Fire(Slot::Complete);
      return;
    }
    NextLoop();
    // Zero-length loops of a finite count all play in this update; otherwise the next loop
    // starts at the next update.
    if (Stopped() || durationMicros > 0 || count < 0) return;
    deltaMicros = 0;
  }
}

void TweenCore::NextLoop() {
  ++loopIndex_;
  elapsed_ = 0;
  OnLoopRestart();
}

void TweenCore::DriveTo(std::int64_t localMicros) {
  if (Stopped()) return;
  const std::int64_t play = localMicros - DelayMicros();
  // Still inside the delay: nothing is read, written or fired yet.
  if (play < 0) return;
  phase_ = Phase::Playing;
  if (!started_ && !Begin()) return;
  const std::int64_t count = PlayCount();
  std::int64_t loop = 0;
  std::int64_t within = 0;
  if (durationMicros > 0) {
    // With a duration of 1000000 and 3 loops, a play time of 2200000 gives loop 2 and 200000
    // within it; 3000000 gives loop 3, which is clamped below to the end of loop 2.
    loop = play / durationMicros;
    within = play % durationMicros;
  } else {
    // A zero length cannot be divided by, so it goes straight to the end of the last loop.
    loop = count;
  }
  if (loop >= count) {
    loop = count - 1;
    within = durationMicros;
  }
  // Loops the timeline passed since the last position end on their end value.
  while (loopIndex_ < loop) {
    // The loop index only moves forward here; going back to an earlier loop takes a Rewind().
    Evaluate(durationMicros, true);
    if (Stopped() || !Fire(Slot::StepComplete)) return;
    NextLoop();
    if (Stopped()) return;
  }
  const bool ended = within >= durationMicros;
  elapsed_ = within;
  Evaluate(elapsed_, ended);
  if (Stopped() || !Fire(Slot::Update)) return;
  if (!ended) return;
  if (!Fire(Slot::StepComplete)) return;
  Finish();
  Fire(Slot::Complete);
}

void TweenCore::Kill(bool complete) {
  if (phase_ == Phase::Finished) return;
  killed_ = true;
  // A dead target must not be written to, so completing it falls back to a plain stop.
  if (!complete || !Alive()) {
    Finish();
    return;
  }
  if (phase_ != Phase::Playing) phase_ = Phase::Playing;
  if (!started_ && !Begin()) return;
  WriteFinal();
  if (Stopped()) return;
  Finish();
  Fire(Slot::Complete);
}

void TweenCore::CompleteQuietly() {
  if (phase_ == Phase::Finished) return;
  killed_ = true;
  if (!Alive()) {
    Finish();
    return;
  }
  // Must precede WriteFinal(), so that stored functions reached through FireFn() on this core stay
  // silent.
  quiet_ = true;
  phase_ = Phase::Playing;
  if (!started_) {
    started_ = true;
    ReadStart();
  }
  WriteFinal();
  Finish();
}

// Revives a tween that merely played to its end, while killed_ keeps one ended by Kill() or
// CompleteQuietly() from coming back. started_ is left alone, so a tween that has begun neither
// reads its start value nor fires OnStart again.
void TweenCore::Rewind() {
  if (killed_ || released_) return;
  phase_ = Phase::Playing;
  loopIndex_ = 0;
  elapsed_ = 0;
  if (extras_) extras_->delayElapsed = 0;
  OnLoopRestart();
}

}  // namespace engine::tween::detail
