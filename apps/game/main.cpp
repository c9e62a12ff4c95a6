// Entry of the game: parses the command line, boots the start scene and runs the frame loop.
#include <fmt/format.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/game/CommandLine.h"
#include "apps/game/DesktopBridge.h"
#include "apps/game/StartScene.h"
#include "baselib/BaseLib.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/DurationToMicros.h"
#include "game/GameTypes.h"

namespace {

// The arguments without the hot-update option "-hup <folder>".
std::vector<std::string> WithoutHotUpdateOption(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0 && args[i] == "-hup") {
      ++i;  // and its folder
      continue;
    }
    out.push_back(args[i]);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // "-hup <folder>" belongs to the asset-system start-up, which reads the full command line.
  const std::vector<std::string> allArgs(argv, argv + argc);
  const game_app::CommandLine command =
      game_app::ParseCommandLine(WithoutHotUpdateOption(allArgs), std::string(HEX_SOURCE_DIR) + "/data");
  if (!command.options) {
    (command.exitCode == 0 ? std::cout : std::cerr) << command.message << (command.exitCode == 0 ? "" : "\n");
    return command.exitCode;
  }
  const game_app::GameOptions& o = *command.options;

  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  engine::RegisterEngineTypes(registry);
  Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
  RegisterGameTypes(registry);

  engine::EngineOptions options;
  options.seed = o.seed;
  options.dataPath = o.dataDir;
  options.persistentDataPath = o.saveDir;
  options.commandLineArgs = allArgs;
  options.androidBridge = game_app::MakeDesktopBridge(engine::platform::Platform::ApplicationState{}.identifier,
                                                      options.persistentDataPath);
  engine::Engine engine(std::move(options));
  if (!o.headless) engine::Debug::Log("No window front end is built: running headless");

  Com::Qarn::AppBase::RegisterBaseLibStartupHooks();
  game_app::RegisterStartScene();
  if (!engine.Boot(game_app::kStartSceneName)) return 1;

  if (o.seconds) {
    engine.StepMicros(engine::DurationToMicros(static_cast<float>(*o.seconds)));
  } else {
    engine.Step(static_cast<int>(o.frames.value_or(game_app::kDefaultFrames)));
  }
  const engine::TimeState& time = engine.GetTime();
  const double virtualSeconds = static_cast<double>(time.UnscaledNowMicros()) / 1e6;
  std::cout << fmt::format("frames {}, virtual seconds {}\n", time.FrameCount(), virtualSeconds);
  return 0;
}
