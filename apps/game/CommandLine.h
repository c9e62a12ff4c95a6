#pragma once
// The game's command line. Anything it cannot take is one clear line and exit code 2, never a
// silent default or an endless run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game_app {

// Longest headless run: one virtual day, in seconds or in frames at 60 a second.
inline constexpr double kMaxSeconds = 86400;
inline constexpr std::int64_t kMaxFrames = 5'184'000;
// Frames run when neither --frames nor --seconds is given.
inline constexpr int kDefaultFrames = 600;

struct GameOptions {
  bool headless = false;
  // A window (--window, or --screenshot), else the headless run.
  bool window = false;
  // With --frames: frame N written there as PNG, then the run ends.
  std::filesystem::path screenshot;
  std::optional<std::int64_t> frames;  // 1..kMaxFrames
  std::optional<double> seconds;       // finite, above 0, at most kMaxSeconds
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::filesystem::path dataDir;
  // Absolute: --save-dir, else the user's data folder.
  std::filesystem::path saveDir;
  // Headless: every frame's messages, analytics events, cues and states written there.
  std::filesystem::path trace;
};

struct CommandLine {
  std::optional<GameOptions> options;  // none: print `message` and end with `exitCode`
  int exitCode = 0;
  std::string message;  // the help text (exit 0) or one line saying what is wrong (exit 2)
};

// `args` as main receives them, the program name first. Without --save-dir the save folder is
// the user's data folder; with neither HOME nor XDG_DATA_HOME set the run is refused rather than
// saved in a shared folder.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::filesystem::path& defaultDataDir);

}  // namespace game_app
