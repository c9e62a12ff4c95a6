// The game's command line: what it takes, and one line with exit code 2 for anything else.
#include "apps/game/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game_app {
namespace {

namespace fs = std::filesystem;

// Tests ParseCommandLine from a table, where each row gives the arguments, the two environment
// variables and the expected result. The defaults describe a successful run without flags under
// HOME=/home/player, so a row states only what differs from that. FlagTest puts the row's
// environment in place, the test body parses and compares, and the fixture then restores the real
// environment. Rows fall into three kinds that the body checks differently: refusals with exit
// code 2, the help request, and accepted command lines whose every option is compared.
struct FlagCase {
  const char* name;
  std::vector<std::string> args;  // after the program name
  // Null here or in xdg means that the variable is unset for the case, which differs from setting
  // it to an empty text.
  const char* home = "/home/player";
  const char* xdg = nullptr;
  int exitCode = 0;
  const char* message = "";  // part of the refusal (exit code 2) or of the help text (0)
  // Left empty, this expects that the parser reports no frame limit at all; seconds works the same
  // way.
  std::optional<std::int64_t> frames{};
  std::optional<double> seconds{};
  std::uint64_t seed = 1;
  // The expected folder when HOME decides. An absolute XDG_DATA_HOME takes precedence, so /xdg
  // gives /xdg/hexmerge, and when both variables hold relative paths the row expects a refusal.
  fs::path saveDir = "/home/player/.local/share/hexmerge";
  bool window = false;
  fs::path screenshot = "";
  // Tells an explicit seed from the default one, since the seed value alone could be 1 in both
  // cases.
  bool seedGiven = false;
  fs::path trace = "";
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure output
// instead of the bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.name;
}

// Sets HOME and XDG_DATA_HOME for one case and puts them back after it.
class FlagTest : public ::testing::TestWithParam<FlagCase> {
 protected:
  // Both values are kept before either variable is changed, so TearDown has the originals to put
  // back.
  void SetUp() override {
    Keep("HOME", home_);
    Keep("XDG_DATA_HOME", xdg_);
    Set("HOME", GetParam().home);
    Set("XDG_DATA_HOME", GetParam().xdg);
  }
  void TearDown() override {
    // An empty optional means that the variable was not set before, and passing null removes it
    // again instead of leaving it set but empty.
    Set("HOME", home_ ? home_->c_str() : nullptr);
    Set("XDG_DATA_HOME", xdg_ ? xdg_->c_str() : nullptr);
  }

 private:
  static void Keep(const char* name, std::optional<std::string>& into) {
    // The text is copied because the pointer from getenv may stop being valid once the environment
    // is changed. An unset variable leaves the optional empty.
    if (const char* v = std::getenv(name)) into = v;
  }
  // setenv needs a real string, so null is routed to unsetenv. The final 1 makes setenv replace a
  // value that is already there.
  static void Set(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> home_, xdg_;
};

TEST_P(FlagTest, TakesWhatItCanAndRefusesTheRestInOneLine) {
  const FlagCase& c = GetParam();
  // The first element stands in for the program name, as in argv, and the row's arguments follow
  // it.
  std::vector<std::string> args{"game"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  // The second argument is the data folder, expected back unchanged in dataDir for accepted rows.
  const CommandLine got = ParseCommandLine(args, "/data");
  EXPECT_EQ(got.exitCode, c.exitCode) << got.message;
  // Only a part of the message has to match, so a row can quote the full sentence or just the
  // flag's name.
  EXPECT_NE(got.message.find(c.message), std::string::npos) << got.message;
  // A refusal carries no options, and its message is a single line that starts with the program
  // name.
  if (c.exitCode == 2) {
    EXPECT_FALSE(got.options);
    EXPECT_EQ(got.message.find('\n'), std::string::npos) << got.message;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(got.message.rfind("game: ", 0), 0u) << got.message;
    return;
  }
  // Help succeeds with exit code 0 yet yields no options, so it must leave before the assertion
  // below that options exist.
  if (!c.args.empty() && c.args[0] == "--help") {
    EXPECT_FALSE(got.options);
    return;
  }
  // ASSERT ends the test here on failure, which keeps the following lines from dereferencing an
  // empty optional.
  ASSERT_TRUE(got.options) << got.message;
  EXPECT_EQ(got.options->frames, c.frames);
  EXPECT_EQ(got.options->seconds, c.seconds);
  EXPECT_EQ(got.options->seed, c.seed);
  EXPECT_EQ(got.options->seedGiven, c.seedGiven);
  EXPECT_EQ(got.options->saveDir, c.saveDir);
  EXPECT_EQ(got.options->window, c.window);
  EXPECT_EQ(got.options->screenshot, c.screenshot);
  EXPECT_EQ(got.options->trace, c.trace);
  EXPECT_EQ(got.options->dataDir, "/data");
}

// The RelativeSaveDir row expects a relative folder to be resolved against the directory the test
// runs in, so "saves" becomes this path followed by saves.
const std::string kCwd = fs::current_path().string();

// Limits are tried on both sides: 5184000 frames pass and 5184001 are refused, 86400 seconds pass
// and 86400.5 are refused, and the seed takes 18446744073709551615, the largest 64-bit unsigned
// value, but not one more. Other rows pair flags that exclude each other, or expect one to imply
// another, as a screenshot turns the window on. Designated initializers must follow the member
// order of FlagCase. The lambda at the end turns each name into part of the test's name, so names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Flags, FlagTest,
    ::testing::Values(
        FlagCase{.name = "Defaults", .args = {}},
        FlagCase{.name = "Frames", .args = {"--headless", "--frames", "120"}, .frames = 120},
        FlagCase{.name = "FramesAtTheLimit", .args = {"--frames", "5184000"}, .frames = 5184000},
        FlagCase{.name = "FramesPastTheLimit", .args = {"--frames", "5184001"}, .exitCode = 2,
                 .message = "--frames takes a whole number from 1 to 5184000, not '5184001'"},
        FlagCase{.name = "FramesZero", .args = {"--frames", "0"}, .exitCode = 2, .message = "--frames"},
        FlagCase{.name = "FramesNegative", .args = {"--frames=-5"}, .exitCode = 2, .message = "not '-5'"},
        FlagCase{.name = "FramesFraction", .args = {"--frames", "1.5"}, .exitCode = 2, .message = "not '1.5'"},
        FlagCase{.name = "FramesPastAnyInteger", .args = {"--frames", "99999999999999999999"}, .exitCode = 2,
                 .message = "--frames"},
        FlagCase{.name = "FramesText", .args = {"--frames", "many"}, .exitCode = 2, .message = "not 'many'"},
        FlagCase{.name = "FramesWithoutValue", .args = {"--frames"}, .exitCode = 2, .message = "--frames"},
        FlagCase{.name = "Seconds", .args = {"--seconds", "2.5"}, .seconds = 2.5},
        FlagCase{.name = "SecondsAtTheLimit", .args = {"--seconds", "86400"}, .seconds = 86400},
        FlagCase{.name = "SecondsPastTheLimit", .args = {"--seconds", "86400.5"}, .exitCode = 2,
                 .message = "--seconds takes a number above 0 and at most 86400, not '86400.5'"},
        FlagCase{.name = "SecondsZero", .args = {"--seconds", "0"}, .exitCode = 2, .message = "--seconds"},
        FlagCase{.name = "SecondsNegative", .args = {"--seconds=-1"}, .exitCode = 2, .message = "--seconds"},
        FlagCase{.name = "SecondsNotANumber", .args = {"--seconds", "nan"}, .exitCode = 2, .message = "not 'nan'"},
        FlagCase{.name = "SecondsInfinite", .args = {"--seconds", "inf"}, .exitCode = 2, .message = "not 'inf'"},
        FlagCase{.name = "SecondsPastDouble", .args = {"--seconds", "1e999"}, .exitCode = 2, .message = "--seconds"},
        FlagCase{.name = "FramesAndSeconds", .args = {"--frames", "10", "--seconds", "1"}, .exitCode = 2,
                 .message = "--frames and --seconds cannot be given together"},
        FlagCase{.name = "Seed", .args = {"--seed", "42"}, .seed = 42, .seedGiven = true},
        FlagCase{.name = "SeedLargest", .args = {"--seed", "18446744073709551615"}, .seed = 18446744073709551615u,
                 .seedGiven = true},
        FlagCase{.name = "SeedNegative", .args = {"--seed=-1"}, .exitCode = 2,
                 .message = "--seed takes an unsigned whole number, not '-1'"},
        FlagCase{.name = "SeedPastTheRange", .args = {"--seed", "18446744073709551616"}, .exitCode = 2,
                 .message = "--seed"},
        FlagCase{.name = "SeedSigned", .args = {"--seed", "+3"}, .exitCode = 2, .message = "--seed"},
        FlagCase{.name = "SeedText", .args = {"--seed", "abc"}, .exitCode = 2, .message = "--seed"},
        FlagCase{.name = "UnknownFlag", .args = {"--fast"}, .exitCode = 2, .message = "--fast"},
        FlagCase{.name = "Help", .args = {"--help"}, .message = "--save-dir"},
        FlagCase{.name = "DataHomeFirst", .args = {}, .xdg = "/xdg", .saveDir = "/xdg/hexmerge"},
        FlagCase{.name = "NeitherHomeNorDataHome", .args = {}, .home = nullptr, .exitCode = 2,
                 .message = "neither HOME nor XDG_DATA_HOME is set to hold the save folder; give one with --save-dir DIR"},
        FlagCase{.name = "RelativeHomeOnly", .args = {}, .home = "player", .xdg = "share", .exitCode = 2,
                 .message = "--save-dir"},
        FlagCase{.name = "SaveDirWithoutHome", .args = {"--save-dir", "/saves"}, .home = nullptr, .saveDir = "/saves"},
        FlagCase{.name = "RelativeSaveDir", .args = {"--save-dir", "saves"}, .saveDir = fs::path(kCwd) / "saves"},
        FlagCase{.name = "EmptySaveDir", .args = {"--save-dir", ""}, .exitCode = 2, .message = "--save-dir needs a folder"},
        FlagCase{.name = "Window", .args = {"--window"}, .window = true},
        FlagCase{.name = "WindowForFrames", .args = {"--window", "--frames", "30"}, .frames = 30, .window = true},
        FlagCase{.name = "WindowAndHeadless", .args = {"--window", "--headless"}, .exitCode = 2,
                 .message = "--window and --headless cannot be given together"},
        FlagCase{.name = "Screenshot", .args = {"--screenshot", "shot.png", "--frames", "3"}, .frames = 3,
                 .window = true, .screenshot = "shot.png"},
        FlagCase{.name = "ScreenshotWithoutFrames", .args = {"--screenshot", "shot.png"}, .exitCode = 2,
                 .message = "--screenshot needs --frames N: the frame to write"},
        FlagCase{.name = "ScreenshotForSeconds", .args = {"--screenshot", "shot.png", "--seconds", "1"}, .exitCode = 2,
                 .message = "--screenshot needs --frames N"},
        FlagCase{.name = "ScreenshotWithoutFile", .args = {"--screenshot", "", "--frames", "3"}, .exitCode = 2,
                 .message = "--screenshot needs a file"},
        FlagCase{.name = "Trace", .args = {"--headless", "--trace", "run.trace"}, .trace = "run.trace"},
        FlagCase{.name = "TraceWithoutFile", .args = {"--trace", ""}, .exitCode = 2, .message = "--trace needs a file"},
        FlagCase{.name = "TraceInAWindow", .args = {"--window", "--trace", "run.trace"}, .exitCode = 2,
                 .message = "--trace is for headless runs"},
        FlagCase{.name = "ScreenshotHeadless", .args = {"--screenshot", "s.png", "--frames", "3", "--headless"},
                 .exitCode = 2, .message = "--screenshot and --headless cannot be given together"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace game_app
