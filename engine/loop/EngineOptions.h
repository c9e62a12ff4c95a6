#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/IBridge.h"
#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"
#include "engine/prefs/IPrefsStore.h"
#include "engine/render/IRenderer.h"
#include "engine/time/FrameClock.h"
#include "engine/web/HttpTransport.h"

namespace engine {

struct EngineOptions {
  // The frame clock; a VirtualFrameClock of `frameMicros` when unset.
  std::unique_ptr<FrameClock> clock;
  std::int64_t frameMicros = 16'667;
  // The input source; an empty ScriptedInput when unset.
  std::unique_ptr<input::InputSource> input;
  std::int64_t fixedDeltaMicros = 20'000;
  // Seed of the global random stream.
  std::uint64_t seed = 1;
  // Data folder (bundles, resources) and persistent folder; empty keeps the platform defaults.
  std::filesystem::path dataPath;
  std::filesystem::path persistentDataPath;
  std::vector<std::string> commandLineArgs;
  // What draws each frame; a renderer that draws nothing when unset.
  std::unique_ptr<IRenderer> renderer;
  // The preference store; unset: SQLite at "<persistent>/prefs.db", opened now, closed at the end.
  std::unique_ptr<IPrefsStore> prefs;
  // The bridge to the host's Android classes; unset: none (every use raises BridgeError).
  std::unique_ptr<android::IBridge> androidBridge;
  // What carries web requests; libcurl when unset.
  std::shared_ptr<web::HttpTransport> http;
  // Log to standard error besides the sinks added later.
  bool logToStderr = true;
  // Sinks that hear everything logged from the engine's making on (a moved-aside preference
  // store included).
  std::vector<std::shared_ptr<ILogSink>> logSinks;
};

}  // namespace engine
