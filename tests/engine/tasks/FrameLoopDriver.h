#pragma once
// Test fixture: a TestEngine whose own frame loop runs test actions at its phases and tells which
// phase is running ("frame:phase"). The frame delta, fixed delta, time scale and slow frames are
// the engine's; the fixture only watches.

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace engine::tasktest {

enum class Phase { Start, FixedUpdate, Update, Routines, LateUpdate, EndOfFrame };

inline const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Start:
      return "Start";
    case Phase::FixedUpdate:
      return "Fixed";
    case Phase::Update:
      return "Update";
    case Phase::Routines:
      return "Routines";
    case Phase::LateUpdate:
      return "LateUpdate";
    case Phase::EndOfFrame:
      return "EndOfFrame";
  }
  return "?";
}

class FrameLoopDriver {
 public:
  explicit FrameLoopDriver(std::int64_t frameMicros = 16'667, std::int64_t fixedMicros = 20'000) {
    engine_.Clock().SetFrameMicros(frameMicros);
    Engine& e = engine_.GetEngine();
    e.GetTime().SetFixedDeltaMicros(fixedMicros);
    // Frame steps 2-3 come after Begin and before the start pass: nothing resumes in between.
    e.AddPhaseHook(FramePhase::Input, [this] {
      fixedSteps_ = 0;
      phase_ = Phase::Start;
      Run(Phase::Start);
    });
    // After the fixed steps, before Update's continuations.
    e.AddPhaseHook(FramePhase::UiLayout, [this] { phase_ = Phase::Update; });
    // After the routine step, before LateUpdate's continuations.
    e.AddPhaseHook(FramePhase::Tweens, [this] {
      Run(Phase::Routines);
      phase_ = Phase::LateUpdate;
    });
    e.AddPhaseHook(FramePhase::AfterDestroyPass, [this] { Run(Phase::EndOfFrame); });
    engine_.Create("Phase probe")->AddComponent<PhaseProbe>(this);
  }
  FrameLoopDriver(const FrameLoopDriver&) = delete;
  FrameLoopDriver& operator=(const FrameLoopDriver&) = delete;

  TaskScheduler& Scheduler() { return engine_.GetEngine().GetScheduler(); }
  const CaptureSink& Logs() { return engine_.Logs(); }

  // Takes effect at the next frame's Begin.
  void SetScale(float scale) { Time::SetScale(scale); }
  void SetFrameMicros(std::int64_t micros) { engine_.Clock().SetFrameMicros(micros); }
  // A slow frame: the clock moves on now.
  void AdvanceClock(std::int64_t micros) { engine_.Clock().AdvanceMicros(micros); }

  // Runs `fn` at that phase of that frame, after the phase's continuations (as a behaviour's
  // hook); at FixedUpdate, in each fixed step of the frame.
  void At(std::int64_t frame, Phase phase, std::function<void()> fn) {
    actions_[{frame, phase}].push_back(std::move(fn));
  }

  // "frame:phase" of the running phase, e.g. "32:Fixed".
  std::string Where() {
    const TimeState& time = engine_.GetEngine().GetTime();
    return std::to_string(time.FrameCount()) + ":" + PhaseName(time.InFixedStep() ? Phase::FixedUpdate : phase_);
  }
  std::int64_t Frame() { return engine_.GetEngine().GetTime().FrameCount(); }
  std::int64_t FixedStepsThisFrame() const { return fixedSteps_; }

  void Step(int frames = 1) { engine_.Step(frames); }

 private:
  // Runs last in every per-frame hook of the behaviours.
  class PhaseProbe final : public Behaviour {
   public:
    explicit PhaseProbe(FrameLoopDriver* loop) : loop_(loop) {}

   protected:
    void FixedUpdate() override {
      ++loop_->fixedSteps_;
      loop_->Run(Phase::FixedUpdate);
    }
    void Update() override {
      loop_->Run(Phase::Update);
      loop_->phase_ = Phase::Routines;
    }
    void LateUpdate() override {
      loop_->Run(Phase::LateUpdate);
      loop_->phase_ = Phase::EndOfFrame;
    }
    int ExecutionOrder() const override { return INT_MAX; }

   private:
    FrameLoopDriver* loop_;
  };

  void Run(Phase phase) {
    auto it = actions_.find({Frame(), phase});
    if (it == actions_.end()) return;
    auto fns = it->second;  // an action may add more
    for (auto& fn : fns) fn();
  }

  std::map<std::pair<std::int64_t, Phase>, std::vector<std::function<void()>>> actions_;
  std::int64_t fixedSteps_ = 0;
  Phase phase_ = Phase::Start;
  test::TestEngine engine_;
};

}  // namespace engine::tasktest
