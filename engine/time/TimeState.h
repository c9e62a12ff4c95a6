#pragma once
// The time of one engine, in integer microseconds.

#include <cstdint>

#include "engine/log/CurrentOf.h"

namespace engine {

struct FrameClock;

class TimeState : public CurrentOf<TimeState> {
 public:
  static constexpr std::int64_t kDefaultFixedDeltaMicros = 20'000;
  static constexpr std::int64_t kDefaultMaxDeltaMicros = 333'333;

  // Frame 0 starts at this clock reading.
  void Reset(std::int64_t realMicros);
  // Begin of a frame: counts it, takes the clock's advance (at most MaxDelta), scales it and
  // returns how many fixed steps the frame runs.
  std::int64_t BeginFrame(std::int64_t realMicros);
  // Each fixed step: fixed time moves on by FixedDelta; Delta/Now read the fixed values.
  void BeginFixedStep();
  void EndFixedStep();

  std::int64_t FrameCount() const { return frameCount_; }
  // FixedDelta inside a fixed step.
  std::int64_t DeltaMicros() const { return inFixedStep_ ? fixedDeltaMicros_ : deltaMicros_; }
  std::int64_t FrameDeltaMicros() const { return deltaMicros_; }
  // Scaled time of the frame, also inside a fixed step.
  std::int64_t FrameNowMicros() const { return nowMicros_; }
  std::int64_t UnscaledDeltaMicros() const { return unscaledDeltaMicros_; }
  std::int64_t NowMicros() const { return inFixedStep_ ? fixedNowMicros_ : nowMicros_; }
  std::int64_t UnscaledNowMicros() const { return unscaledNowMicros_; }
  std::int64_t FixedNowMicros() const { return fixedNowMicros_; }
  std::int64_t FixedDeltaMicros() const { return fixedDeltaMicros_; }
  std::int64_t MaxDeltaMicros() const { return maxDeltaMicros_; }
  std::int64_t AccumulatorMicros() const { return accumulatorMicros_; }
  bool InFixedStep() const { return inFixedStep_; }
  float Scale() const { return scale_; }
  float PendingScale() const { return pendingScale_; }

  // The scale takes effect at the next frame's Begin.
  void SetPendingScale(float scale) { pendingScale_ = scale; }
  void SetFixedDeltaMicros(std::int64_t micros) { fixedDeltaMicros_ = micros; }
  void SetMaxDeltaMicros(std::int64_t micros) { maxDeltaMicros_ = micros; }

  // The clock RealSinceStartup reads.
  FrameClock* Clock() const { return clock_; }
  void SetClock(FrameClock* clock) { clock_ = clock; }

 private:
  std::int64_t frameCount_ = 0;
  std::int64_t deltaMicros_ = 0;
  std::int64_t unscaledDeltaMicros_ = 0;
  std::int64_t nowMicros_ = 0;
  std::int64_t unscaledNowMicros_ = 0;
  std::int64_t fixedNowMicros_ = 0;
  std::int64_t fixedDeltaMicros_ = kDefaultFixedDeltaMicros;
  std::int64_t maxDeltaMicros_ = kDefaultMaxDeltaMicros;
  std::int64_t accumulatorMicros_ = 0;
  std::int64_t lastRealMicros_ = 0;
  float scale_ = 1.0f;
  float pendingScale_ = 1.0f;
  bool inFixedStep_ = false;
  FrameClock* clock_ = nullptr;
};

}  // namespace engine
