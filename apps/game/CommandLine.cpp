/*
 * Turns the argument list into checked GameOptions, or into a message and an exit code. CLI11 only
 * splits the arguments and collects the values as text; ranges and combinations are checked here
 * afterwards, so their refusals are worded here and pass through Refuse. The combinations come
 * first, then the numbers, then the folders, and the first thing wrong ends the work. Nothing is
 * printed or run from here.
 */
#include "apps/game/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/UserDataFolder.h"

namespace game_app {

namespace {

constexpr const char* kProgram = "game";

CommandLine Refuse(const std::string& why) {
  return {std::nullopt, 2, std::string(kProgram) + ": " + why};
}

// The whole text as a T, nothing else around it.
template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no leading space and stops at the first character that does not fit, so "12x"
  // leaves stop short of the end and gives none. A value too large for T sets ec, and an unsigned
  // T takes no minus sign.
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::filesystem::path& defaultDataDir) {
  CLI::App app{"Hex-grid strategy game"};
  app.name(kProgram);
  GameOptions o;
  std::string frames, seconds, seed, dataDir, saveDir, screenshot, trace;
  app.add_flag("--headless", o.headless, "Run without a window on the virtual clock");
  app.add_flag("--window", o.window, "Run in a window on the wall clock, the mouse as the finger");
  app.add_option("--screenshot", screenshot, "With --frames N: write frame N of the window as PNG to FILE and end");
  app.add_option("--frames", frames, "Frames to run (headless, or in the window), 1 to " + std::to_string(kMaxFrames));
  app.add_option("--seconds", seconds, "Seconds to run (virtual headless, real in the window), above 0 and at most 86400");
  app.add_option("--seed", seed, "Seed of the random source, an unsigned integer (default 1)");
  app.add_option("--data", dataDir, "Data folder (bundles and resources)");
  app.add_option("--save-dir", saveDir, "Save folder (default: the user's data folder)");
  app.add_option("--trace", trace, "Headless: write every frame's messages, analytics events and cues to FILE");

  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  if (argv.empty()) argv.push_back(kProgram);
  // CallForHelp is itself a ParseError, so its handler has to stand first; behind the other one,
  // --help would end as a refusal with code 2.
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    return Refuse(std::string(e.what()) + " (see --help)");
  }

  const bool hasFrames = app.count("--frames") > 0, hasSeconds = app.count("--seconds") > 0;
  if (hasFrames && hasSeconds) return Refuse("--frames and --seconds cannot be given together");
  if (app.count("--screenshot") > 0) {
    if (screenshot.empty()) return Refuse("--screenshot needs a file");
    if (!hasFrames) return Refuse("--screenshot needs --frames N: the frame to write");
    o.screenshot = screenshot;
    // Set before the checks below, so that --screenshot conflicts with --headless and --trace just
    // as --window does.
    o.window = true;
  }
  if (o.window && o.headless)
    return Refuse(std::string(o.screenshot.empty() ? "--window" : "--screenshot") +
                  " and --headless cannot be given together");
  if (app.count("--trace") > 0) {
    if (trace.empty()) return Refuse("--trace needs a file");
    if (o.window) return Refuse("--trace is for headless runs; it cannot be given with --window or --screenshot");
    o.trace = trace;
  }
  if (hasFrames) {
    const auto n = Number<std::int64_t>(frames);
    if (!n || *n < 1 || *n > kMaxFrames)
      return Refuse("--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + frames + "'");
    o.frames = *n;
  }
  if (hasSeconds) {
    const auto s = Number<double>(seconds);
    // from_chars also reads "inf" and "nan" as doubles, hence the test for a finite value.
    if (!s || !std::isfinite(*s) || !(*s > 0) || *s > kMaxSeconds)
      return Refuse("--seconds takes a number above 0 and at most 86400, not '" + seconds + "'");
    o.seconds = *s;
  }
  if (app.count("--seed") > 0) {
    const auto s = Number<std::uint64_t>(seed);
    if (!s) return Refuse("--seed takes an unsigned whole number, not '" + seed + "'");
    o.seed = *s;
    // Tells a given --seed 1 from the default, which is also 1.
    o.seedGiven = true;
  }
  o.dataDir = app.count("--data") > 0 ? std::filesystem::path(dataDir) : defaultDataDir;
  if (app.count("--data") > 0 && dataDir.empty()) return Refuse("--data needs a folder");

  if (app.count("--save-dir") > 0) {
    if (saveDir.empty()) return Refuse("--save-dir needs a folder");
    std::error_code ec;
    // Resolved against the current folder now, so a later change of that folder cannot move the
    // saves. The folder need not exist yet.
    o.saveDir = std::filesystem::absolute(saveDir, ec);
    if (ec) return Refuse("--save-dir '" + saveDir + "' cannot be made absolute: " + ec.message());
  } else if (auto folder = engine::platform::UserDataFolder("hexmerge")) {
    o.saveDir = *folder;
  } else {
    return Refuse("neither HOME nor XDG_DATA_HOME is set to hold the save folder; give one with --save-dir DIR");
  }
  return {std::move(o), 0, {}};
}

}  // namespace game_app
