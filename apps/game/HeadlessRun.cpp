#include "apps/game/HeadlessRun.h"

#include <fmt/format.h>

#include <optional>

#include "apps/game/GameHost.h"
#include "apps/game/SavedPrefs.h"
#include "apps/game/ScriptedRoad.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/time/Time.h"

namespace game_app {

namespace {

std::string Seconds(std::int64_t micros) { return fmt::format("{:.3f} s", static_cast<double>(micros) / 1e6); }

void PrintSavedState(const std::filesystem::path& saveDir, std::ostream& out) {
  const auto prefs = ReadSavedPrefs(saveDir);
  if (!prefs) {
    out << "saved state: none readable in " << saveDir.string() << "\n";
    return;
  }
  out << "saved state (" << prefs->size() << " keys):\n";
  for (const SavedPref& p : *prefs) out << "  " << p.key << " = " << p.text << "\n";
}

}  // namespace

int RunHeadless(const GameOptions& options, const std::vector<std::string>& args, std::ostream& out) {
  int exitCode = 0;
  {
    HostOptions h;
    h.seed = options.seed;
    h.dataDir = options.dataDir;
    h.saveDir = options.saveDir;
    h.trace = options.trace;
    h.commandLineArgs = args;
    h.logToStderr = true;
    GameHost host(std::move(h));
    host.onStateEntered = [&out](const StateEntry& e) {
      out << "state " << e.name << " (frame " << e.frame << ", " << Seconds(e.micros) << ")\n";
    };
    if (!host.Booted()) {
      out << "the start scene did not boot\n";
      return 1;
    }
    if (options.seconds) {
      host.Engine().StepMicros(engine::DurationToMicros(static_cast<float>(*options.seconds)));
    } else if (options.frames) {
      host.Step(static_cast<int>(*options.frames));
    } else {
      ScriptedRoad road(host, out);
      if (!road.Run()) exitCode = 1;
    }
    out << fmt::format("frames {}, virtual seconds {}\n", engine::Time::FrameCount(),
                       static_cast<double>(engine::Time::UnscaledNowMicros()) / 1e6);
  }
  PrintSavedState(options.saveDir, out);
  return exitCode;
}

}  // namespace game_app
