/*
 * Builds an Engine around test doubles and drives it frame by frame. The log, audio and web
 * doubles are kept here as shared pointers; the clock, input, preferences and bridge are handed
 * over through the options, and raw pointers to them stay here for the accessors.
 */
#include "engine/test/TestEngine.h"

#include <cstdlib>

#include "engine/assets/Prefab.h"
#include "engine/tasks/DurationToMicros.h"

namespace engine::test {

TestEngine::TestEngine(Options options)
    : logs_(std::make_shared<CaptureSink>()),
      audio_(std::make_shared<AudioRecorder>()),
      http_(std::make_shared<FakeHttpClient>()) {
  RunResetHooks();
  EngineOptions engineOptions;
  auto clock = std::make_unique<VirtualFrameClock>(DurationToMicros(options.frameDelta));
  // Taken before the move below, which leaves clock null; input, prefs and bridge follow the same
  // order.
  clock_ = clock.get();
  engineOptions.clock = std::move(clock);
  auto input = std::make_unique<input::ScriptedInput>();
  input_ = input.get();
  engineOptions.input = std::move(input);
  engineOptions.fixedDeltaMicros = DurationToMicros(options.fixedDelta);
  engineOptions.seed = options.seed;
  engineOptions.dataPath = options.data;
  engineOptions.persistentDataPath = options.persistent;
  // The variable's presence counts, not its value: HEX_TEST_LOG=0 turns this on too.
  engineOptions.logToStderr = std::getenv("HEX_TEST_LOG") != nullptr;
  auto prefs = std::make_unique<MemoryPrefs>();
  prefs_ = prefs.get();
  engineOptions.prefs = std::move(prefs);
  auto bridge = std::make_unique<android::RecordingBridge>();
  android_ = bridge.get();
  engineOptions.androidBridge = std::move(bridge);
  // With realHttp the option keeps its default, and http_ is not handed to the engine.
  if (!options.realHttp) engineOptions.http = http_;
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  engine_->GetLogger().AddSink(logs_);
  engine_->GetAnimation().Audio().SetBackend(audio_);
}

TestEngine::~TestEngine() {
  // The hooks run while the engine still exists, so it is destroyed after them.
  RunResetHooks();
  engine_.reset();
}

Ref<SceneObject> TestEngine::Create(std::string name, Ref<Transform> parent) {
  return SceneObject::Create(std::move(name), std::move(parent));
}

Ref<SceneObject> TestEngine::Instantiate(std::string_view prefabAddress) {
  const Ref<Prefab> prefab = Assets().Load<Prefab>(prefabAddress);
  if (!prefab) {
    Debug::LogError("No prefab '" + std::string(prefabAddress) + "'");
    return {};
  }
  // Qualified, because the plain name would find this class's own Instantiate.
  return engine::Instantiate(*prefab);
}

void TestEngine::LoadSceneNow(std::string_view name) {
  engine_->LoadSceneNow(name);
}

void TestEngine::Step(int frames) {
  engine_->Step(frames);
}

void TestEngine::StepSeconds(float unscaled) {
  engine_->StepMicros(DurationToMicros(unscaled));
}

bool TestEngine::StepUntil(const std::function<bool()>& done, int maxFrames) {
  if (done()) return true;
  // With maxFrames 3, done is checked up to four times; with 0 it is checked once and no frame
  // runs.
  for (int i = 0; i < maxFrames; ++i) {
    engine_->Step(1);
    if (done()) return true;
  }
  return false;
}

}  // namespace engine::test
