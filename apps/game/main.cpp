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
#include "apps/game/DataCheck.h"
#include "apps/game/DesktopBridge.h"
#include "apps/game/HeadlessRun.h"
#include "apps/game/StartScene.h"
#include "apps/game/TypeSetup.h"
#include "baselib/BaseLib.h"
#include "engine/Engine.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/time/WallFrameClock.h"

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

// The windowed run on the wall clock; the window comes first, so one that cannot be opened ends
// the run before anything is touched.
int RunWindowed(const game_app::GameOptions& o, const std::vector<std::string>& allArgs) {
  game_app::RegisterTypesOnce();
  std::string error;
  std::unique_ptr<engine::desktop::DesktopWindow> window = engine::desktop::DesktopWindow::Open({}, error);
  if (!window) {
    std::cerr << "game: cannot open a window: " << error << "\n";
    return 2;
  }

  engine::EngineOptions options;
  options.seed = o.seedGiven ? o.seed : SystemSeed();
  options.dataPath = o.dataDir;
  options.persistentDataPath = o.saveDir;
  options.commandLineArgs = allArgs;
  options.androidBridge = game_app::MakeDesktopBridge(engine::platform::Platform::ApplicationState{}.identifier,
                                                      options.persistentDataPath);
  options.clock = std::make_unique<engine::WallFrameClock>();
  auto in = std::make_unique<engine::desktop::DesktopInput>();
  engine::desktop::DesktopInput& input = *in;
  options.input = std::move(in);
  auto r = std::make_unique<engine::desktop::SoftwareRenderer>();
  engine::desktop::SoftwareRenderer& renderer = *r;
  options.renderer = std::move(r);
  const std::uint64_t seed = options.seed;
  engine::Engine engine(std::move(options));
  engine.GetPlatform().clock.wallClock = true;
  if (!o.seedGiven) engine::Debug::Log(fmt::format("Random seed {} (from the system; --seed {} repeats it)", seed, seed));
  engine::desktop::DesktopSession session(engine, *window, input, renderer);

  Com::Qarn::AppBase::RegisterBaseLibStartupHooks();
  game_app::RegisterStartScene();
  if (!engine.Boot(game_app::kStartSceneName)) return 1;

  engine::desktop::SessionLimits limits;
  limits.frames = o.frames;
  if (o.seconds) limits.micros = engine::DurationToMicros(static_cast<float>(*o.seconds));
  limits.screenshot = o.screenshot;
  const engine::desktop::SessionEnd end = session.Run(limits, error);
  const engine::desktop::FrameTimes& times = session.Times();
  std::cout << fmt::format("frames {}, seconds {}, frame time mean {:.2f} ms, 99th percentile {:.2f} ms\n",
                           engine.GetTime().FrameCount(), static_cast<double>(engine.GetTime().UnscaledNowMicros()) / 1e6,
                           times.MeanMillis(), times.PercentileMillis(0.99));
  if (end == engine::desktop::SessionEnd::ScreenshotFailed) {
    std::cerr << "game: cannot write the screenshot '" << o.screenshot.string() << "': " << error << "\n";
    return 1;
  }
  return end == engine::desktop::SessionEnd::Quit ? engine.GetPlatform().application.quitExitCode : 0;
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
  // A damaged data folder ends the run before anything is made or saved.
  if (const auto fault = game_app::CheckDataFolder(o.dataDir)) {
    std::cerr << "game: " << *fault << "\n";
    return 2;
  }
  return o.window ? RunWindowed(o, allArgs) : game_app::RunHeadless(o, allArgs, std::cout);
}
