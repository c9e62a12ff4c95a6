// The game binary's window: `--window --screenshot FILE --frames N` writes frame N as PNG and
// ends; a window that cannot be opened is one line naming the cause and exit code 2, with the
// save folder never touched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/test/TempFolder.h"
#include "tests/desktop/support/VirtualDisplay.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

// Runs the built game binary as a child process and judges it from outside, by its exit code, the
// text on its two output streams and the files it leaves. Game() sends both streams to files in
// the test's own temporary folder and reads them back once the process has ended. The
// parameterised test covers starts that must be refused, and the last test covers a successful
// screenshot on a display.
struct GameRun {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output shows up in the
// caller's checks on the contents.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The game with `args`, its environment changed by `env` (an `env` prefix such as "-u DISPLAY").
GameRun Game(const std::string& env, const std::string& args, const fs::path& folder) {
  const fs::path out = folder / "out.txt", err = folder / "err.txt";
  // The paths are in single quotes so that spaces survive the shell, while `env` and `args` stay
  // bare because the shell has to split them into separate words.
  const std::string command = "env " + env + " '" + std::string(HEX_GAME_BINARY) + "' " + args + " >'" + out.string() +
                              "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  GameRun r;
  // Death by a signal becomes 128 plus its number, the shell's own convention, so signal 11 gives
  // 139 whether the shell or the game itself was killed.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = Read(out);
  r.err = Read(err);
  return r;
}

struct RefusalCase {
  const char* name;
  const char* env;
  const char* args;
  const char* cause;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}
class GameWindowRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GameWindowRefusalTest, NoWindowIsOneLineAndExitCode2WithTheSaveUntouched) {
  const RefusalCase& c = GetParam();
  engine::test::TempFolder folder(std::string("game-window-") + c.name);
  const fs::path save = folder.Path() / "save";
  const GameRun r = Game(c.env, std::string(c.args) + " --save-dir '" + save.string() + "'", folder.Path());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(r.out, "");
  // This must stop the test: for an empty string both find() and size() - 1 below give the largest
  // size_t, and the one-line check would pass.
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(r.err.rfind("game: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(save)) << "the save folder was touched";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, GameWindowRefusalTest,
    ::testing::Values(RefusalCase{"NoDisplay", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--window",
                                  "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
                      RefusalCase{"DisplayNotThere", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093", "--window",
                                  "cannot open a window: the display could not be reached (x11)"},
                      RefusalCase{"ScreenshotWithoutDisplay", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                  "--screenshot shot.png --frames 2", "cannot open a window"},
                      RefusalCase{"WindowAndHeadless", "", "--window --headless",
                                  "--window and --headless cannot be given together"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(GameWindowTest, ScreenshotWritesFrameNAsPngAndEnds) {
  HEX_REQUIRE_DISPLAY();
  engine::test::TempFolder folder("game-window-shot");
  const fs::path shot = folder.Path() / "frame.png";
  // DISPLAY is left as it is, while the other two variables are removed so that they cannot steer
  // the game to another video backend.
  const GameRun r = Game(
      "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      "--screenshot '" + shot.string() + "' --frames 5 --seed 7 --save-dir '" + (folder.Path() / "save").string() + "'",
      folder.Path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("frames 5,"), std::string::npos) << r.out;
  const std::string bytes = Read(shot);
  const auto image = engine::ImageDecoder::Decode(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(image) << "no PNG at " << shot;
  EXPECT_EQ(image->width, 540);
  EXPECT_EQ(image->height, 960);
  EXPECT_EQ(r.err.find("Random seed"), std::string::npos) << "--seed was given";
}

}  // namespace
}  // namespace desktoptest
