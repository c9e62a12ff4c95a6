// Entry of the game: parses the command line, boots the start scene and runs the frame loop,
// headless on the virtual clock or in a window on the wall clock.
#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "apps/game/CommandLine.h"
#include "apps/game/DesktopBridge.h"
#include "apps/game/StartScene.h"
#include "baselib/BaseLib.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/time/WallFrameClock.h"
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

// A seed from the operating system, for windowed runs without --seed.
std::uint64_t SystemSeed() {
  std::random_device device;
  return static_cast<std::uint64_t>(device()) << 32 | device();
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

  // The window comes first: one that cannot be opened ends the run before anything is touched.
  std::unique_ptr<engine::desktop::DesktopWindow> window;
  if (o.window) {
    std::string error;
    window = engine::desktop::DesktopWindow::Open({}, error);
    if (!window) {
      std::cerr << "game: cannot open a window: " << error << "\n";
      return 2;
    }
  }

  engine::EngineOptions options;
  options.seed = window && !o.seedGiven ? SystemSeed() : o.seed;
  options.dataPath = o.dataDir;
  options.persistentDataPath = o.saveDir;
  options.commandLineArgs = allArgs;
  options.androidBridge = game_app::MakeDesktopBridge(engine::platform::Platform::ApplicationState{}.identifier,
                                                      options.persistentDataPath);
  engine::desktop::DesktopInput* input = nullptr;
  engine::desktop::SoftwareRenderer* renderer = nullptr;
  if (window) {
    options.clock = std::make_unique<engine::WallFrameClock>();
    auto in = std::make_unique<engine::desktop::DesktopInput>();
    input = in.get();
    options.input = std::move(in);
    auto r = std::make_unique<engine::desktop::SoftwareRenderer>();
    renderer = r.get();
    options.renderer = std::move(r);
  }
  const std::uint64_t seed = options.seed;
  engine::Engine engine(std::move(options));
  std::optional<engine::desktop::DesktopSession> session;
  if (window) {
    engine.GetPlatform().clock.wallClock = true;
    if (!o.seedGiven)
      engine::Debug::Log(fmt::format("Random seed {} (from the system; --seed {} repeats it)", seed, seed));
    session.emplace(engine, *window, *input, *renderer);
  }

  Com::Qarn::AppBase::RegisterBaseLibStartupHooks();
  game_app::RegisterStartScene();
  if (!engine.Boot(game_app::kStartSceneName)) return 1;

  if (session) {
    engine::desktop::SessionLimits limits;
    limits.frames = o.frames;
    if (o.seconds) limits.micros = engine::DurationToMicros(static_cast<float>(*o.seconds));
    limits.screenshot = o.screenshot;
    std::string error;
    const engine::desktop::SessionEnd end = session->Run(limits, error);
    const engine::desktop::FrameTimes& times = session->Times();
    std::cout << fmt::format("frames {}, seconds {}, frame time mean {:.2f} ms, 99th percentile {:.2f} ms\n",
                             engine.GetTime().FrameCount(),
                             static_cast<double>(engine.GetTime().UnscaledNowMicros()) / 1e6, times.MeanMillis(),
                             times.PercentileMillis(0.99));
    if (end == engine::desktop::SessionEnd::ScreenshotFailed) {
      std::cerr << "game: cannot write the screenshot '" << o.screenshot.string() << "': " << error << "\n";
      return 1;
    }
    return end == engine::desktop::SessionEnd::Quit ? engine.GetPlatform().application.quitExitCode : 0;
  }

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
