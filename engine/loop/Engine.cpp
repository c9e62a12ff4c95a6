/*
 * Builds the services of one run in dependency order, makes them the current ones and advances
 * them through a fixed sequence of steps per frame. The clock feeds the time state, whose deltas
 * then drive tasks, behaviours, tweens and animation before the frame is rendered. Phase hooks run
 * at set points between these steps. The destroy pass and pending scene loads come at the end of
 * the frame. Boot has to come before the first frame, and a frame cannot be started from inside
 * another.
 */
#include "engine/loop/Engine.h"

#include "engine/loop/UiInputBridge.h"
#include "engine/render/HeadlessRenderer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/Object.h"
#include "engine/time/VirtualFrameClock.h"

namespace engine {

namespace {
// Makes `engine`'s facilities the current ones (none for nullptr).
void Install(Engine* engine) {
  // The accessors used here dereference owned pointers, so a non-null engine must have all its
  // services made before it is installed.
  Engine::SetCurrent(engine);
  Logger::SetCurrent(engine ? &engine->GetLogger() : nullptr);
  TimeState::SetCurrent(engine ? &engine->GetTime() : nullptr);
  platform::Platform::SetCurrent(engine ? &engine->GetPlatform() : nullptr);
  Rng::SetCurrent(engine ? &engine->GetRandom() : nullptr);
  TaskScheduler::SetCurrent(engine ? &engine->GetScheduler() : nullptr);
  BehaviourRunner::SetCurrent(engine ? &engine->GetRunner() : nullptr);
  SceneWorld::SetCurrent(engine ? &engine->GetWorld() : nullptr);
  SceneLoader::SetCurrent(engine ? &engine->GetScenes() : nullptr);
  if (engine) {
    engine->GetData().Install();
  } else {
    DataServices::Uninstall();
  }
  tween::TweenManager::SetCurrent(engine ? &engine->GetTweens() : nullptr);
  input::InputSystem::SetCurrent(engine ? &engine->GetInput() : nullptr);
  ui::UiSystem::SetCurrent(engine ? &engine->GetUi() : nullptr);
  AnimatorDriver::SetCurrent(engine ? &engine->GetAnimation().Animators() : nullptr);
  ParticleDriver::SetCurrent(engine ? &engine->GetAnimation().Particles() : nullptr);
  AudioMixer::SetCurrent(engine ? &engine->GetAnimation().Audio() : nullptr);
  // The bridge may be null even with an engine, so an engine without one also hides the bridge of
  // the engine before it.
  android::IBridge::SetCurrent(engine ? engine->GetAndroid() : nullptr);
  web::WebServices::SetCurrent(engine ? &engine->GetWeb() : nullptr);
}
}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<VirtualFrameClock>(options.frameMicros)),
      rng_(options.seed),
      input_(std::make_unique<input::InputSystem>(std::move(options.input))),
      android_(std::move(options.androidBridge)),
      phaseHooks_(kFramePhaseCount) {
  // Read before Install(this) replaces it, and put back by the destructor. The pointer is not
  // owned, so the earlier engine must outlive this one.
  previous_ = Current();
  if (options.logToStderr) logger_.AddSink(std::make_shared<StderrSink>());
  for (std::shared_ptr<ILogSink>& sink : options.logSinks) logger_.AddSink(std::move(sink));
  Object::ResetIdsIfIdle();

  // Zero or less keeps the step that TimeState starts with.
  if (options.fixedDeltaMicros > 0) time_.SetFixedDeltaMicros(options.fixedDeltaMicros);
  time_.SetClock(clock_.get());
  time_.Reset(clock_->RealMicros());

  // The lambdas below hold this bare pointer. clock_ is declared before platform_, scheduler_ and
  // web_, so it is destroyed after them; keep that order.
  FrameClock* clock = clock_.get();
  platform_.clock.elapsedMicros = [clock] { return clock->RealMicros(); };
  if (!options.dataPath.empty()) platform_.SetDataPath(options.dataPath);
  if (!options.persistentDataPath.empty()) platform_.SetPersistentDataPath(options.persistentDataPath);
  if (!options.commandLineArgs.empty()) platform_.application.commandLineArgs = options.commandLineArgs;
  {
    // What the stores log while they open (a damaged preference store moved aside) reaches this
    // engine's sinks.
    struct LoggerScope {
      Logger* outer = Logger::Current();
      explicit LoggerScope(Logger& inner) { Logger::SetCurrent(&inner); }
      ~LoggerScope() { Logger::SetCurrent(outer); }
    } scope(logger_);
    // The paths are read back from platform_, not from the options, so an empty option ends up as
    // the platform default.
    data_ = std::make_unique<DataServices>(platform_.DataPath(), platform_.PersistentDataPath(), std::move(options.prefs));
  }

  scheduler_ = std::make_unique<TaskScheduler>([clock] { return clock->RealMicros(); });
  tweens_ = std::make_unique<tween::TweenManager>();
  renderer_ = options.renderer ? std::move(options.renderer) : std::make_unique<HeadlessRenderer>();
  // The UI reads this engine's input; fingers that go down ask the UI whether they are over it.
  ui_->SetPointerSource(&CollectPointerSamples);
  input_->Fingers().SetOverGuiTest(&IsScreenPointOverUi);
  animation_ = std::make_unique<AnimationServices>();
  web_ = std::make_unique<web::WebServices>(std::move(options.http), [clock] { return clock->RealMicros(); });
  world_ = std::make_unique<SceneWorld>();
  scenes_ = std::make_unique<SceneLoader>(*world_);
  // Comes after the last service is made, because Install reads them all. Until here the outer
  // engine is still the current one.
  Install(this);
  // Opens frame 0 for the scheduler, so tasks can be scheduled while Boot loads the start scene,
  // before any RunFrame.
  scheduler_->BeginFrame(0);
}

Engine::~Engine() {
  Install(this);  // the objects' last hooks see this engine
  // The world goes first, while the runner, scheduler, tweens and animation still exist for the
  // hooks of its objects.
  world_.reset();
  scenes_.reset();
  tweens_.reset();  // after the objects' last hooks, which may still kill tweens
  scheduler_.reset();
  runner_.Clear();
  Install(previous_);
}

bool Engine::Boot(std::string_view startScene) {
  // Either a stepped frame or an earlier first load, such as one through LoadSceneNow, rules out
  // booting.
  if (time_.FrameCount() != 0 || scenes_->FirstLoadDone()) {
    Debug::LogError("Boot: the engine has already started");
    return false;
  }
  return scenes_->LoadNow(startScene);
}

bool Engine::LoadSceneNow(std::string_view name) {
  return scenes_->LoadNow(name);
}

void Engine::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

std::int64_t Engine::StepMicros(std::int64_t micros) {
  const std::int64_t start = time_.UnscaledNowMicros();
  std::int64_t frames = 0;
  // The loop overshoots rather than stops short: if a frame adds 16,667, a request for 50,000 runs
  // three frames and covers 50,001. Zero or less runs none.
  while (time_.UnscaledNowMicros() - start < micros) {
    const std::int64_t before = time_.UnscaledNowMicros();
    RunFrame();
    ++frames;
    // Without this check a clock that stands still would keep the loop going for ever.
    if (time_.UnscaledNowMicros() == before) {
      Debug::LogError("Stepping by time stopped: the frame clock does not advance");
      break;
    }
  }
  return frames;
}

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  // Ids count up from 1 across all phases, so 0 never names a hook and an id alone is enough to
  // remove one.
  const HookId id = nextHookId_++;
  phaseHooks_[static_cast<std::size_t>(phase)].push_back(
      {id, std::make_shared<const std::function<void()>>(std::move(hook))});
  return id;
}

bool Engine::RemovePhaseHook(HookId id) {
  for (auto& hooks : phaseHooks_) {
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const PhaseHook& h) { return h.id == id; });
    if (it != hooks.end()) {
      hooks.erase(it);
      return true;
    }
  }
  return false;
}

void Engine::RunPhase(FramePhase phase) {
  auto& hooks = phaseHooks_[static_cast<std::size_t>(phase)];
  if (hooks.empty()) return;
  // Hooks added while the phase runs wait for its next run; removed ones still run in this one.
  phaseSnapshot_.clear();
  // Copies the shared pointers, not the functions. A hook may therefore add or remove hooks,
  // itself included, without upsetting this loop or destroying a function that is still running.
  for (const PhaseHook& h : hooks) phaseSnapshot_.push_back(h.fn);
  for (std::size_t i = 0; i < phaseSnapshot_.size(); ++i) {
    const std::shared_ptr<const std::function<void()>> fn = phaseSnapshot_[i];
    // An empty function can be registered; it is skipped here.
    if (*fn) GuardedCall(*fn);
  }
  phaseSnapshot_.clear();
}

void Engine::RunFrame() {
  if (inFrame_) {
    Debug::LogError("A frame cannot be stepped from inside a frame");
    return;
  }
  inFrame_ = true;
  // Done again each frame because another engine may have been installed since the last one, as
  // when two engines are stepped in turn.
  Install(this);

  // 1. Begin
  clock_->BeforeFrame();
  const std::int64_t fixedSteps = time_.BeginFrame(clock_->RealMicros());
  const std::int64_t ds = time_.FrameDeltaMicros();
  scheduler_->BeginFrame(time_.FrameCount());
  // 2. Pump, 3. Input
  web_->Pump();
  RunPhase(FramePhase::Pump);
  input_->Update(time_.UnscaledNowMicros());
  RunPhase(FramePhase::Input);
  // 4. Start pass
  runner_.RunStartPass();
  // 5. Fixed steps
  for (std::int64_t i = 0; i < fixedSteps; ++i) {
    time_.BeginFixedStep();
    // The start pass is repeated before each fixed step, and again before Update and LateUpdate,
    // so that behaviours added in between get their start first.
    runner_.RunStartPass();
    scheduler_->RunTiming(Timing::FixedUpdate, time_.FixedDeltaMicros());
    runner_.RunFixedUpdate();
    time_.EndFixedStep();
  }
  // 6. UI
  ui_->LayoutPass();
  RunPhase(FramePhase::UiLayout);
  // Pointers go out after the layout pass, so they meet the UI as it is placed in this frame.
  ui_->DispatchPointers();
  RunPhase(FramePhase::UiEvents);
  // 7. Update
  runner_.RunStartPass();
  scheduler_->RunTiming(Timing::Update, ds);
  runner_.RunUpdate();
  // 8. Routines
  scheduler_->RunTiming(Timing::Routines, ds);
  scheduler_->RunRoutineStep(ds);
  // 9. Tweens, 10. Animation
  tweens_->Update(ds, time_.UnscaledDeltaMicros());
  RunPhase(FramePhase::Tweens);
  animation_->AdvanceAnimators(ds);
  RunPhase(FramePhase::Animators);
  animation_->AdvanceParticles(ds);
  RunPhase(FramePhase::Particles);
  // Audio advances by the unscaled delta, unlike animators and particles, which take the frame
  // delta; tweens are given both.
  animation_->AdvanceAudio(time_.UnscaledDeltaMicros());
  RunPhase(FramePhase::Audio);
  // 11. LateUpdate
  runner_.RunStartPass();
  scheduler_->RunTiming(Timing::LateUpdate, ds);
  runner_.RunLateUpdate();
  // 12. Render
  ui_->LayoutPass();
  RunPhase(FramePhase::RenderLayout);
  // The seconds are computed in double and narrowed once. Microseconds put straight into a float
  // would lose single units beyond 16,777,216, about 17 seconds.
  renderer_->Render(RenderContext{time_.FrameCount(), static_cast<float>(static_cast<double>(time_.NowMicros()) * 1e-6),
                                  static_cast<float>(static_cast<double>(time_.UnscaledNowMicros()) * 1e-6)});
  RunPhase(FramePhase::Render);
  // 13. End of frame
  scheduler_->RunTiming(Timing::EndOfFrame, ds);
  // The order matters: the destroy pass and its hooks see the old scene, then a pending load is
  // applied, and only then are the graveyard and the destroyed run-time assets cleared.
  world_->RunDestroyPass();
  RunPhase(FramePhase::AfterDestroyPass);
  scenes_->ApplyPending();
  world_->FlushGraveyard();
  data_->Runtime().FreeDestroyed();

  inFrame_ = false;
}

}  // namespace engine
