/*
 * Builds an engine around scripted input, boots the start scene and records what the game does
 * while a caller steps it. Two process-wide observers feed the host through the pointer `running`:
 * entered states go to RecordState and published messages to Message, which pass them to the trace
 * first and then to the caller's callbacks. Construction and teardown depend on their order, since
 * the engine holds pointers to the trace and to the host.
 */
#include "apps/game/GameHost.h"

#include <typeindex>
#include <utility>

#include "apps/game/DesktopBridge.h"
#include "apps/game/GameTrace.h"
#include "apps/game/TypeSetup.h"
#include "apps/game/StartScene.h"
#include "baselib/BaseLibTypes.h"
#include "engine/core/Lifecycle.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/FsmBase.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "game/shell/EventBus.h"
#include "game/shell/GameClient.h"
#include "game/shell/GamePlay.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace game_app {

namespace {

// The host the observers report to, not owned. The host made last takes it over, so an earlier one
// still alive hears nothing more.
GameHost* running = nullptr;

void OnStateEntered(const engine::fsm::FsmBase& machine, std::type_index state) {
  // Other state machines enter states too; only those of the main one are recorded.
  if (running && machine.Name() == "GameMainFsm") running->RecordState(engine::fsm::detail::TypeName(state));
}

void OnPublish(const std::type_info& type, const void* message) {
  if (running) running->Message(type, message);
}

// Keeps what a run reports; the information lines of a long run would pile up.
class ProblemSink final : public engine::ILogSink {
 public:
  explicit ProblemSink(std::shared_ptr<engine::CaptureSink> into) : into_(std::move(into)) {}
  void Write(const engine::LogEntry& entry) override {
    if (entry.level != engine::LogLevel::Info) into_->Write(entry);
  }

 private:
  std::shared_ptr<engine::CaptureSink> into_;
};

}  // namespace

GameHost::GameHost(HostOptions options) : options_(std::move(options)), logs_(std::make_shared<engine::CaptureSink>()) {
  RegisterTypesOnce();
  engine::Lifecycle::Reset();
  if (!options_.trace.empty()) {
    trace_ = std::make_unique<GameTrace>(options_.trace);
    if (!trace_->Ok()) {
      engine::Debug::LogError("The trace file " + options_.trace.string() + " cannot be written; no trace is kept");
      // The run goes on without a trace; from here on a null trace_ means that none is kept.
      trace_.reset();
    }
  }

  engine::EngineOptions o;
  o.seed = options_.seed;
  o.dataPath = options_.dataDir;
  o.persistentDataPath = options_.saveDir;
  o.commandLineArgs = options_.commandLineArgs;
  o.logToStderr = options_.logToStderr;
  o.logSinks.push_back(std::make_shared<ProblemSink>(logs_));
  // A phone: fingers only, no mouse to hover the UI.
  auto input = std::make_unique<engine::input::ScriptedInput>();
  input->SetMousePresent(false);
  // The engine takes ownership on the next line, so this pointer is good only as long as engine_
  // lives.
  input_ = input.get();
  o.input = std::move(input);
  // Null when no trace is kept. The callback holds this bare pointer, so the trace has to outlive
  // the engine.
  GameTrace* trace = trace_.get();
  o.androidBridge = MakeDesktopBridge(
      engine::platform::Platform::ApplicationState{}.identifier, options_.saveDir,
      [trace](const std::string& name, const std::string& params) {
        if (trace) trace->Analytics(name, params);
      });
  engine_ = std::make_unique<engine::Engine>(std::move(o));
  if (trace_) engine_->GetAnimation().Audio().SetBackend(trace_->CueBackend());

  // Everything that listens is in place before Boot, so the states and messages of the boot itself
  // are recorded.
  running = this;
  engine::fsm::FsmBase::SetEnterObserver(&OnStateEntered);
  EventBus::SetPublishObserver(&OnPublish);
  // onFrameEnd is looked up at each frame, so a caller can set or change it after construction.
  engine_->AddPhaseHook(engine::FramePhase::AfterDestroyPass, [this] {
    if (onFrameEnd) onFrameEnd();
  });

  Com::Qarn::AppBase::RegisterBaseLibStartupHooks();
  RegisterStartScene();
  booted_ = engine_->Boot(kStartSceneName);
}

GameHost::~GameHost() {
  // What the engine's teardown raises reaches no caller's callback (those may be gone already).
  onStateEntered = nullptr;
  onFrameEnd = nullptr;
  messageListeners_.clear();
  // The trace and the observers are still in place here, so what the teardown raises is still
  // written to the trace.
  engine_.reset();
  // If a newer host has taken over, the observers are its own and must stay.
  if (running == this) {
    running = nullptr;
    engine::fsm::FsmBase::SetEnterObserver(nullptr);
    EventBus::SetPublishObserver(nullptr);
  }
  trace_.reset();
  engine::Lifecycle::Reset();
}

void GameHost::Step(int frames) { engine_->Step(frames); }

// A budget of 3 runs at most three frames and asks up to four times, the last time after the final
// frame. A budget of 0 only asks.
bool GameHost::StepUntil(const std::function<bool()>& done, int budget) {
  for (int i = 0; i < budget; ++i) {
    if (done()) return true;
    engine_->Step();
  }
  return done();
}

std::string ToString(const Census& c) {
  return "objects " + std::to_string(c.objects) + ", machines " + std::to_string(c.machines) + ", tweens " +
         std::to_string(c.tweens) + ", waits " + std::to_string(c.waits) + ", pooled in use " +
         std::to_string(c.pooledInUse) + ", pooled idle " + std::to_string(c.pooledIdle);
}

Census GameHost::TakeCensus() const {
  Census c;
  c.objects = engine_->GetWorld().ObjectCount();
  // Without the component the count of machines stays 0.
  if (const engine::Ref<engine::FsmComponent> fsm = GameClient::Fsm()) c.machines = fsm->Count();
  c.tweens = engine_->GetTweens().ActiveCount();
  c.waits = engine_->GetScheduler().PendingWaitCount() + engine_->GetScheduler().PendingCallCount();
  for (const auto& [path, pool] : MonoReferencePoolManager::Instance().dicPool) {
    if (!pool) continue;
    c.pooledInUse += pool->UsingCount();
    c.pooledIdle += pool->IdleCount();
  }
  return c;
}

// Empty when the component, the machine or its current state is missing.
std::string GameHost::CurrentState() const {
  const engine::Ref<engine::FsmComponent> fsm = GameClient::Fsm();
  if (!fsm) return {};
  const auto machine = fsm->GetFsm<GamePlay>("GameMainFsm");
  const engine::fsm::FsmBase* base = machine.Get();
  if (!base) return {};
  const auto type = base->CurrentStateType();
  return type ? engine::fsm::detail::TypeName(*type) : std::string();
}

void GameHost::Message(const std::type_info& type, const void* message) {
  if (trace_) trace_->Message(type, message);
  // The list is being walked here, so a listener must not add or remove listeners during its call.
  for (const auto& entry : messageListeners_) entry.second(type, message);
}

void GameHost::RecordState(std::string state) {
  // The name is moved into the record, so the lines below read it from there. Callers receive a
  // reference into states_, which the next state entered may invalidate.
  states_.push_back({std::move(state), engine::Time::FrameCount(), engine::Time::NowMicros()});
  if (trace_) trace_->State(states_.back().name);
  if (onStateEntered) onStateEntered(states_.back());
}

}  // namespace game_app
