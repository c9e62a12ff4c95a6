// Entry of the game: parses the command line, boots the start scene and runs the frame loop.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "apps/game/DesktopBridge.h"
#include "apps/game/StartScene.h"
#include "baselib/BaseLib.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/tasks/DurationToMicros.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
  CLI::App app{"Hex-grid strategy game"};
  bool headless = false;
  long long frames = -1;
  double seconds = -1;
  std::uint64_t seed = 1;
  std::string dataDir = std::string(HEX_SOURCE_DIR) + "/data";
  std::string saveDir;
  app.add_flag("--headless", headless, "Run without a window on the virtual clock");
  app.add_option("--frames", frames, "Frames to run headless");
  app.add_option("--seconds", seconds, "Virtual seconds to run headless");
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--data", dataDir, "Data folder (bundles and resources)");
  app.add_option("--save-dir", saveDir, "Persistent data folder (default: the user's data folder)");
  // "-hup <folder>" belongs to the asset-system start-up, which reads the full command line.
  const std::vector<std::string> allArgs(argv, argv + argc);
  std::vector<std::string> ownArgs = game_app::WithoutHotUpdateOption(allArgs);
  std::vector<char*> ownArgv;
  for (std::string& a : ownArgs) ownArgv.push_back(a.data());
  CLI11_PARSE(app, static_cast<int>(ownArgv.size()), ownArgv.data());

  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterEngineTypes(registry);
  Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
  RegisterGameTypes(registry);

  engine::EngineOptions options;
  options.seed = seed;
  options.dataPath = dataDir;
  options.persistentDataPath = saveDir.empty() ? engine::platform::UserDataFolder("hexmerge") : std::filesystem::path(saveDir);
  options.commandLineArgs = allArgs;
  options.androidBridge = game_app::MakeDesktopBridge(engine::platform::Platform::ApplicationState{}.identifier,
                                                      options.persistentDataPath);
  engine::Engine engine(std::move(options));
  if (!headless) engine::Debug::Log("No window front end is built: running headless");

  game_app::RegisterStartScene();
  if (!engine.Boot(game_app::kStartSceneName)) return 1;

  if (seconds >= 0) {
    engine.StepMicros(engine::DurationToMicros(static_cast<float>(seconds)));
  } else {
    engine.Step(frames >= 0 ? static_cast<int>(std::min<long long>(frames, 1LL << 30)) : 600);
  }
  const engine::TimeState& time = engine.GetTime();
  const double virtualSeconds = static_cast<double>(time.UnscaledNowMicros()) / 1e6;
  std::cout << fmt::format("frames {}, virtual seconds {}\n", time.FrameCount(), virtualSeconds);
  return 0;
}
