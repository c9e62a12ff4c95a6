#pragma once
// State and update rules shared by every tween kind (engine-internal: game code holds Tween
// handles). Time is integer microseconds. A tween updated on its own gets its frame delta from the
// manager (Advance); one inside a sequence is positioned on the sequence's timeline (DriveTo).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/TimeBase.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween::detail {

class SequenceCore;

enum class Slot : std::uint8_t { Start, Update, StepComplete, Complete };

class TweenCore {
 protected:
  enum class Phase : std::uint8_t { Waiting, Delaying, Playing, Finished };

 public:
  explicit TweenCore(std::int64_t duration) : durationMicros(duration) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings, written before or between updates. The fields read every frame come first.
  std::int64_t durationMicros = 0;
  int loops = 1;  // 0 and 1: one play; negative: endless
  engine::TimeBase timeBase = engine::TimeBase::Scaled;
  tween::Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  // Scheduling: `scheduled` while the manager updates it on its own; `parent` once a sequence
  // holds it.
  bool scheduled = false;

  void SetCallback(Slot slot, std::function<void()> fn);
  void SetTarget(TweenTarget target);
  void SetDelay(std::int64_t micros);
  std::int64_t DelayMicros() const { return extras_ ? extras_->delayMicros : 0; }
  void AddLink(std::function<bool()> isAlive);

  bool IsFinished() const { return phase_ == Phase::Finished; }
  // Finished itself, or held by a sequence that finished.
  bool Stopped() const { return phase_ == Phase::Finished || (parent != nullptr && StoppedAbove()); }
  // Not yet updated or positioned (still free to join a sequence).
  bool IsPristine() const { return phase_ == Phase::Waiting && !started_; }

  // One update on its own schedule by this frame's delta of its time base. A plain running
  // tween (no callback per update, nothing to watch) within its play takes the short way.
  void Advance(std::int64_t deltaMicros) {
    if (fast_ && deltaMicros >= 0 && deltaMicros < durationMicros - elapsed_) {
      elapsed_ += deltaMicros;
      Evaluate(elapsed_, false);
      return;
    }
    AdvanceSlow(deltaMicros);
    fast_ = phase_ == Phase::Playing && started_ && !checksLiveness_ && parent == nullptr &&
            (callbackMask_ & (1u << static_cast<unsigned>(Slot::Update))) == 0;
  }
  // Positions a tween held by a sequence at `localMicros` from the start of its slot.
  void DriveTo(std::int64_t localMicros);
  // Length of its slot in a sequence: delay + duration × loops (endless counts as one play).
  std::int64_t SlotLength() const;
  // Kill(false): stop, no callbacks. Kill(true): remaining end values, then OnComplete.
  void Kill(bool complete);
  // Remaining end values without any callback (a sequence's own items and the tweens it holds
  // included); a tween whose target or link died only stops.
  void CompleteQuietly();
  // The owning sequence restarts its loop: played again from the start value read before.
  void Rewind();

  // Target and links alive (a sequence also asks every tween it holds).
  bool Alive() const { return !checksLiveness_ || CheckAlive(); }
  virtual bool HasTarget(std::int64_t id) const;
  // Drops every stored function (breaks cycles through captured handles); the tween is done.
  virtual void ReleaseCallbacks();

 protected:
  // Reads the start value (and the relative end) when the first play begins.
  virtual void ReadStart() {}
  // Writes the value at `elapsed` of the current loop; `ended`: the loop's exact end value.
  virtual void Evaluate(std::int64_t elapsed, bool ended) = 0;
  // Complete(): every remaining end value (of the last loop; an endless tween ends its loop).
  virtual void WriteFinal() = 0;
  bool Quiet() const { return quiet_; }
  virtual void OnLoopRestart() {}
  virtual bool CheckAlive() const;

  // Runs a stored function (not while completing quietly); an exception is logged. False when
  // the tween stopped meanwhile.
  bool Fire(Slot slot) {
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(slot));
    if ((callbackMask_ & bit) == 0) return !Stopped();
    return FireFn(extras_->callbacks[static_cast<std::size_t>(slot)]);
  }
  bool FireFn(std::function<void()>& fn);
  void Finish() {
    phase_ = Phase::Finished;
    fast_ = false;
  }
  // A kind that must be asked every update whether it is still alive.
  void AlwaysCheckLiveness() {
    checksLiveness_ = true;
    fast_ = false;
  }
  // Loops a play belongs to when held by a sequence, or the final loop's index on its own.
  std::int64_t PlayCount() const;
  std::int64_t FinalLoopIndex() const;

  std::uint8_t callbackMask_ = 0;
  Phase phase_ : 2 = Phase::Waiting;
  bool started_ : 1 = false;
  bool killed_ : 1 = false;
  bool released_ : 1 = false;
  bool checksLiveness_ : 1 = false;
  bool fast_ : 1 = false;
  bool quiet_ : 1 = false;  // completing without callbacks: stored functions are not run

 public:
  SequenceCore* parent = nullptr;

 protected:
  std::int64_t loopIndex_ = 0;
  std::int64_t elapsed_ = 0;  // in the current loop

 private:
  // Rarely used parts, kept out of the way of the per-frame fields.
  struct Extras {
    std::int64_t delayMicros = 0;
    std::int64_t delayElapsed = 0;
    std::int64_t targetId = 0;
    std::array<std::function<void()>, 4> callbacks;
    std::function<bool()> targetAlive;
    std::vector<std::function<bool()>> links;
  };

  bool StoppedAbove() const;
  Extras& GetExtras();
  bool Begin();
  void AdvanceSlow(std::int64_t deltaMicros);
  void Play(std::int64_t deltaMicros);
  void NextLoop();

  std::unique_ptr<Extras> extras_;
};

}  // namespace engine::tween::detail
