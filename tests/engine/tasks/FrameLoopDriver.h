#pragma once
// Test fixture: plays the frame loop's phase order against a TaskScheduler with a virtual clock
// (frame delta, fixed delta with the catch-up rule, time scale). The real loop is the engine's.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Timing.h"

namespace engine::tasktest {

enum class Phase { Start, FixedUpdate, Update, Routines, LateUpdate, EndOfFrame };

inline const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Start: return "Start";
    case Phase::FixedUpdate: return "Fixed";
    case Phase::Update: return "Update";
    case Phase::Routines: return "Routines";
    case Phase::LateUpdate: return "LateUpdate";
    case Phase::EndOfFrame: return "EndOfFrame";
  }
  return "?";
}

class FrameLoopDriver {
 public:
  static constexpr std::int64_t kMaxDeltaMicros = 333'333;

  explicit FrameLoopDriver(std::int64_t frameMicros = 16'667, std::int64_t fixedMicros = 20'000)
      : frameMicros_(frameMicros), fixedMicros_(fixedMicros), scheduler_([this] { return realMicros_; }) {
    logger_.AddSink(logs_);
    Logger::SetCurrent(&logger_);
    TaskScheduler::SetCurrent(&scheduler_);
  }
  ~FrameLoopDriver() {
    TaskScheduler::SetCurrent(nullptr);
    Logger::SetCurrent(nullptr);
  }
  FrameLoopDriver(const FrameLoopDriver&) = delete;
  FrameLoopDriver& operator=(const FrameLoopDriver&) = delete;

  TaskScheduler& Scheduler() { return scheduler_; }
  const CaptureSink& Logs() const { return *logs_; }

  // Takes effect at the next frame's Begin.
  void SetScale(float scale) { pendingScale_ = std::clamp(scale, 0.f, 100.f); }
  void SetFrameMicros(std::int64_t micros) { frameMicros_ = micros; }
  // A slow frame: the clock moves on now.
  void AdvanceClock(std::int64_t micros) { realMicros_ += micros; }

  // Runs `fn` at that phase of that frame, after the phase's continuations (like a behaviour's
  // hook); at FixedUpdate, in each fixed step of the frame.
  void At(std::int64_t frame, Phase phase, std::function<void()> fn) {
    actions_[{frame, phase}].push_back(std::move(fn));
  }

  // "frame:phase" of the running phase, e.g. "32:Fixed".
  std::string Where() const { return std::to_string(frame_) + ":" + PhaseName(phase_); }
  std::int64_t Frame() const { return frame_; }
  std::int64_t FixedStepsThisFrame() const { return fixedSteps_; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) StepOne();
  }

 private:
  void StepOne() {
    // 1. Begin
    realMicros_ += frameMicros_;
    ++frame_;
    scale_ = pendingScale_;
    const std::int64_t du = std::min(realMicros_ - lastRealMicros_, kMaxDeltaMicros);
    lastRealMicros_ = realMicros_;
    const std::int64_t ds = std::llround(static_cast<double>(du) * static_cast<double>(scale_));
    accumulator_ += ds;
    fixedSteps_ = accumulator_ / fixedMicros_;
    accumulator_ -= fixedSteps_ * fixedMicros_;
    scheduler_.BeginFrame(frame_);
    // 4. Start pass
    Hooks(Phase::Start);
    // 5. Fixed steps
    for (std::int64_t n = 0; n < fixedSteps_; ++n) {
      phase_ = Phase::FixedUpdate;
      scheduler_.RunTiming(Timing::FixedUpdate, fixedMicros_);
      Hooks(Phase::FixedUpdate);
    }
    // 7. Update
    phase_ = Phase::Update;
    scheduler_.RunTiming(Timing::Update, ds);
    Hooks(Phase::Update);
    // 8. Routines
    phase_ = Phase::Routines;
    scheduler_.RunTiming(Timing::Routines, ds);
    scheduler_.RunRoutineStep(ds);
    Hooks(Phase::Routines);
    // 11. LateUpdate
    phase_ = Phase::LateUpdate;
    scheduler_.RunTiming(Timing::LateUpdate, ds);
    Hooks(Phase::LateUpdate);
    // 13. End of frame
    phase_ = Phase::EndOfFrame;
    scheduler_.RunTiming(Timing::EndOfFrame, ds);
    Hooks(Phase::EndOfFrame);
  }

  void Hooks(Phase phase) {
    phase_ = phase;
    auto it = actions_.find({frame_, phase});
    if (it == actions_.end()) return;
    auto fns = it->second;  // an action may add more
    for (auto& fn : fns) fn();
  }

  std::int64_t frameMicros_;
  std::int64_t fixedMicros_;
  std::int64_t realMicros_ = 0;
  std::int64_t lastRealMicros_ = 0;
  std::int64_t frame_ = 0;
  std::int64_t accumulator_ = 0;
  std::int64_t fixedSteps_ = 0;
  float scale_ = 1.f;
  float pendingScale_ = 1.f;
  Phase phase_ = Phase::Start;
  std::map<std::pair<std::int64_t, Phase>, std::vector<std::function<void()>>> actions_;
  Logger logger_;
  std::shared_ptr<CaptureSink> logs_ = std::make_shared<CaptureSink>();
  TaskScheduler scheduler_;
};

}  // namespace engine::tasktest
