#pragma once
// The test harness: one engine per test on a virtual clock, with captured logs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/android/RecordingBridge.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/assets/AssetStore.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/test/FakeHttpClient.h"
#include "engine/test/OnReset.h"
#include "engine/test/Options.h"

namespace engine::test {

class TestEngine {
 public:
  // Engine::Current() while alive; runs the reset hooks first. Frame 0 is open: objects made
  // now start in frame 1.
  explicit TestEngine(Options options = {});
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;
  ~TestEngine();

  Ref<SceneObject> Create(std::string name, Ref<Transform> parent = {});
  // Loads a registered scene now (builder, wakes, Loaded); an unknown one logs an error.
  void LoadSceneNow(std::string_view name);

  // Runs frames of the loop.
  void Step(int frames = 1);
  // Runs frames until the unscaled time advanced by at least `unscaled` seconds.
  void StepSeconds(float unscaled);
  // Steps until `done` holds (checked before the first frame and after each); false when it
  // still does not after `maxFrames` frames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);

  // Advance() inside a callback makes a slow frame.
  VirtualFrameClock& Clock() { return *clock_; }
  CaptureSink& Logs() { return *logs_; }
  // The scripted input the engine polls; what is scripted now plays from the next Step.
  input::ScriptedInput& Input() { return *input_; }
  MemoryPrefs& Prefs() { return *prefs_; }
  // The engine's asset store; in-memory assets come with AddText, AddPrefab and AddAsset.
  AssetStore& Assets() { return engine_->GetData().Assets(); }
  BuiltinResources& Resources() { return engine_->GetData().Resources(); }
  // A new instance of the prefab at that address; unset (logged) when there is none.
  Ref<SceneObject> Instantiate(std::string_view prefabAddress);
  // The scripted web answers (unused with Options::realHttp).
  FakeHttpClient& Http() { return *http_; }
  // Every event of the audio sources, recorded.
  AudioRecorder& Audio() { return *audio_; }
  // The engine's Android bridge: records every call; classes exist once defined.
  android::RecordingBridge& Android() { return *android_; }
  Engine& GetEngine() { return *engine_; }

 private:
  std::shared_ptr<CaptureSink> logs_;
  std::shared_ptr<AudioRecorder> audio_;
  std::shared_ptr<FakeHttpClient> http_;
  VirtualFrameClock* clock_ = nullptr;
  input::ScriptedInput* input_ = nullptr;
  MemoryPrefs* prefs_ = nullptr;
  android::RecordingBridge* android_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::test
