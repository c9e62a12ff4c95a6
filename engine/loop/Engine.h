#pragma once
// Engine: owns all engine state of one run and drives the frame loop. While it runs it is
// Engine::Current() and every facility it owns is its class's Current() (CurrentOf), so the static
// facades (Time, Debug, Prefs, Scenes, Random, platform, ...) reach it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/log/CurrentOf.h"
#include "engine/log/Debug.h"
#include "engine/loop/AnimationServices.h"
#include "engine/loop/DataServices.h"
#include "engine/loop/EngineOptions.h"
#include "engine/loop/FramePhase.h"
#include "engine/platform/Platform.h"
#include "engine/random/Rng.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/FrameClock.h"
#include "engine/time/TimeState.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/WebServices.h"

namespace engine {

class Engine : public CurrentOf<Engine> {
 public:
  using HookId = std::uint64_t;

  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Destroys every object (their hooks run), drops pending waits, restores the previous engine.
  ~Engine();

  // Frame 0: loads the start scene now (builder, wakes, Loaded, run-once hooks).
  bool Boot(std::string_view startScene);
  // Applies a scene load now, outside the frame loop.
  bool LoadSceneNow(std::string_view name);

  // Runs frames of the loop.
  void Step(int frames = 1);
  // Runs frames until the unscaled time advanced by at least `micros`; returns the frames run.
  std::int64_t StepMicros(std::int64_t micros);
  bool IsInFrame() const { return inFrame_; }

  // A callback run at that step of every frame, in the order added; an exception is logged.
  HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  bool RemovePhaseHook(HookId id);

  Logger& GetLogger() { return logger_; }
  FrameClock& GetClock() { return *clock_; }
  TimeState& GetTime() { return time_; }
  SceneWorld& GetWorld() { return *world_; }
  SceneLoader& GetScenes() { return *scenes_; }
  BehaviourRunner& GetRunner() { return runner_; }
  TaskScheduler& GetScheduler() { return *scheduler_; }
  tween::TweenManager& GetTweens() { return *tweens_; }
  platform::Platform& GetPlatform() { return platform_; }
  Rng& GetRandom() { return rng_; }
  DataServices& GetData() { return *data_; }
  ui::UiSystem& GetUi() { return *ui_; }
  IRenderer& GetRenderer() { return *renderer_; }
  input::InputSystem& GetInput() { return *input_; }
  // Frame step 10: animators, particle systems, audio sources.
  AnimationServices& GetAnimation() { return *animation_; }
  // Null when the run has no Android bridge.
  android::IBridge* GetAndroid() { return android_.get(); }
  // Frame step 2: web requests.
  web::WebServices& GetWeb() { return *web_; }

 private:
  struct PhaseHook {
    HookId id;
    std::shared_ptr<const std::function<void()>> fn;
  };

  void RunFrame();
  void RunPhase(FramePhase phase);

  // Declared in the order they are made; destroyed in reverse.
  Logger logger_;
  std::unique_ptr<FrameClock> clock_;
  TimeState time_;
  platform::Platform platform_;
  Rng rng_;
  std::unique_ptr<DataServices> data_;
  std::unique_ptr<TaskScheduler> scheduler_;
  std::unique_ptr<tween::TweenManager> tweens_;
  std::unique_ptr<AnimationServices> animation_;  // outlives the world: its objects leave it
  BehaviourRunner runner_;
  std::unique_ptr<SceneWorld> world_;
  std::unique_ptr<SceneLoader> scenes_;
  std::unique_ptr<ui::UiSystem> ui_ = std::make_unique<ui::UiSystem>();
  std::unique_ptr<IRenderer> renderer_;
  std::unique_ptr<input::InputSystem> input_;
  std::unique_ptr<android::IBridge> android_;
  std::unique_ptr<web::WebServices> web_;
  std::vector<std::vector<PhaseHook>> phaseHooks_;
  // The hooks of the running phase as they were when it began (kept for its capacity).
  std::vector<std::shared_ptr<const std::function<void()>>> phaseSnapshot_;
  HookId nextHookId_ = 1;
  bool inFrame_ = false;

  Engine* previous_ = nullptr;
};

}  // namespace engine
