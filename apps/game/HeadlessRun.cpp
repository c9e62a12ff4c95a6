/*
 * Runs the game host without a window and prints what came of it. The host is stepped by a virtual
 * duration, by a frame count or along the scripted road, as the options choose, while the states
 * entered are printed as they happen. The log entries are taken from the host before it is
 * destroyed, and the save folder is read only after that, so the problems and the saved state show
 * what the finished run left on disk.
 */
#include "apps/game/HeadlessRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "apps/game/GameHost.h"
#include "apps/game/SavedPrefs.h"
#include "apps/game/ScriptedRoad.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/time/Time.h"

namespace game_app {

namespace {

std::string Seconds(std::int64_t micros) { return fmt::format("{:.3f} s", static_cast<double>(micros) / 1e6); }

// Errors the run logged, and what was found unreadable and kept aside: a damaged preference
// store moved aside whole, stored texts copied under "<key>.unreadable".
void PrintProblems(const engine::CaptureSink& logs, const std::filesystem::path& saveDir, std::ostream& out) {
  int errors = 0;
  for (const engine::LogEntry& e : logs.Entries()) {
    if (e.level != engine::LogLevel::Error && e.level != engine::LogLevel::Exception) continue;
    // The count goes up after the comparison, so the heading is printed once, before the first
    // error, and not at all when there is none.
    if (errors++ == 0) out << "errors logged:\n";
    out << "  " << e.text << "\n";
  }
  std::error_code ec;
  std::vector<std::string> aside;
  // With the error_code overloads a missing or unreadable folder ends the loop instead of
  // throwing.
  for (std::filesystem::directory_iterator it(saveDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) aside.push_back(name);
  }
  // The order of a directory listing is unspecified; sorting makes the printout repeatable.
  std::sort(aside.begin(), aside.end());
  for (const std::string& name : aside) out << "kept aside: " << (saveDir / name).string() << "\n";
  if (const auto prefs = ReadSavedPrefs(saveDir)) {
    for (const SavedPref& p : *prefs) {
      constexpr std::string_view kSuffix = ".unreadable";
      // The key must be longer than the suffix, so that a name is left to print: 'abc.unreadable'
      // is listed as the text of 'abc', a bare '.unreadable' is not listed.
      if (p.key.size() > kSuffix.size() && p.key.compare(p.key.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
        out << "kept aside: the unreadable text of '" << p.key.substr(0, p.key.size() - kSuffix.size()) << "' under '"
            << p.key << "'\n";
    }
  }
}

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
  // Lives outside the block because the entries are printed after the host is gone.
  engine::CaptureSink logs;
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
      // Leaves before the problems and the saved state are printed.
      return 1;
    }
    // Seconds win when both limits are given; with neither, the road is played, and a missed step
    // makes the exit code 1.
    if (options.seconds) {
      host.Engine().StepMicros(engine::DurationToMicros(static_cast<float>(*options.seconds)));
    } else if (options.frames) {
      host.Step(static_cast<int>(*options.frames));
    } else {
      // Local to this branch, so the road takes its hooks off the host while the host still lives.
      ScriptedRoad road(host, out);
      if (!road.Run()) exitCode = 1;
    }
    out << fmt::format("frames {}, virtual seconds {}\n", engine::Time::FrameCount(),
                       static_cast<double>(engine::Time::UnscaledNowMicros()) / 1e6);
    logs = host.Logs();
  }
  PrintProblems(logs, options.saveDir, out);
  PrintSavedState(options.saveDir, out);
  return exitCode;
}

}  // namespace game_app
