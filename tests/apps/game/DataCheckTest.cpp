// The data folder checked before the game starts: the shipped one passes; a missing folder, a
// truncated or mistyped table, a settings file that is not JSON, a bundle entry leaving its
// folder each give one line naming the file and the fault. The game binary then stops with that
// line and exit code 2, and touches no save.
#include "apps/game/DataCheck.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/test/TempFolder.h"

namespace game_app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so line ends survive a read and write of a table. A
// file that cannot be opened gives an empty string rather than an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces the whole content. The stream closes on return, so the text is on disk before the check
// or the game binary opens the file.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}
// Replaces the first `from` of the file by `to`.
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
  std::string text = Read(p);
  const auto at = text.find(from);
  // Without this stop a changed shipped file would leave the copy undamaged. The ASSERT leaves
  // only this helper, but as it runs within SetUp, the fatal failure also keeps googletest from
  // running the test body.
  ASSERT_NE(at, std::string::npos) << from << " not in " << p;
  text.replace(at, from.size(), to);
  Write(p, text);
}

struct DamageCase {
  // Becomes part of the test's name and of its temporary folder's name, so it must be unique in
  // the table and hold only letters and digits.
  const char* name;
  // Damages the copy of the shipped data folder.
  std::function<void(const fs::path& data)> damage;
  // The file the line names (relative to the data folder; empty: the folder itself) and the fault.
  const char* file;
  // Looked for as a substring, so the row numbers, counts or paths around it in the message need
  // not be repeated here.
  const char* fault;
};
// Found by googletest through argument-dependent lookup; a failing case is then printed by its
// name.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kCases[] = {
    {.name = "MissingFolder", .damage = [](const fs::path& d) { fs::remove_all(d); }, .file = "", .fault = "no such folder"},
    {.name = "TruncatedTable",
     .damage =
         [](const fs::path& d) {
           const fs::path t = d / "bundles/tables/ConfLevels.csv";
           const std::string text = Read(t);
           // The search starts at size - 2 to step over a final newline. "a,b\n1,2\n" has 8
           // characters, the comma found is at 5, and "a,b\n1" remains: one cell under two header
           // names.
           Write(t, text.substr(0, text.rfind(',', text.size() - 2)));  // the last row cut before its last cell
         },
     .file = "bundles/tables/ConfLevels.csv",
     .fault = "cells, the header names"},
    {.name = "MistypedTable",
     .damage = [](const fs::path& d) { Replace(d / "bundles/tables/ConfLevels.csv", "\n1,1,1,1,1,60,", "\n1,1,1,1,1,sixty,"); },
     .file = "bundles/tables/ConfLevels.csv",
     .fault = "column LimitTime: cannot read 'sixty' as float"},
    {.name = "DuplicateRow",
     .damage =
         [](const fs::path& d) {
           const fs::path t = d / "bundles/tables/ConfRes.csv";
           std::string text = Read(t);
           // Starting at size - 2 skips the newline that ends the file, so the one found ends the
           // row before the last. In "ID\n7\n" it is at 2, and the row taken is "7\n".
           const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
           // The copied row needs a line of its own: without a newline in between it would be
           // glued to the last cell, and the fault would no longer be a duplicate ID.
           Write(t, text + (text.back() == '\n' ? "" : "\n") + last);
         },
     .file = "bundles/tables/ConfRes.csv",
     .fault = "duplicate ID"},
    {.name = "TermsRowCut",
     .damage =
         [](const fs::path& d) {
           const fs::path t = d / "bundles/ui/L10nTerms.csv";
           const std::string text = Read(t);
           // Same cut as in TruncatedTable, but the newline is put back, so the short row is a
           // finished line and only its cell count is wrong.
           Write(t, text.substr(0, text.rfind(',', text.size() - 2)) + "\n");
         },
     .file = "bundles/ui/L10nTerms.csv",
     .fault = "cells, the header"},
    {.name = "SettingsNotJson",
     .damage = [](const fs::path& d) { Write(d / "resources/Settings/GameConfig.json", "{\"startLineUP\": \"1:2\""); },
     .file = "resources/Settings/GameConfig.json",
     .fault = "not JSON"},
    {.name = "SettingsNotAnObject",
     .damage = [](const fs::path& d) { Write(d / "resources/Settings/CameraConfig.json", "[1, 2]"); },
     .file = "resources/Settings/CameraConfig.json",
     .fault = "not a JSON object"},
    {.name = "PrefabNotJson",
     .damage = [](const fs::path& d) { Write(d / "bundles/ui/UIContinue.prefab.json", "{\"format\": 1, \"root\": {"); },
     .file = "bundles/ui/UIContinue.prefab.json",
     .fault = "not JSON"},
    {.name = "BundleEntryLeavesItsFolder",
     .damage = [](const fs::path& d) { Replace(d / "bundles/versions.json", "{\"file\": \"ui\"}", "{\"file\": \"../resources\"}"); },
     .file = "bundles/versions.json",
     .fault = "bundle entry '../resources' leaves the bundles folder"},
    {.name = "BundleFolderMissing",
     .damage = [](const fs::path& d) { fs::remove_all(d / "bundles/audio"); },
     .file = "bundles/versions.json",
     .fault = "bundle folder 'audio' is missing"},
    {.name = "VersionFileNotJson",
     .damage = [](const fs::path& d) { Write(d / "bundles/versions.json", "{\"version\": "); },
     .file = "bundles/versions.json",
     .fault = "not JSON"},
};

// Gives each test a whole copy of the shipped data with one damage done to it. The shipped folder
// itself is only read.
class DataCheckTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    fs::copy(fs::path(HEX_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
    // Runs after the copy is complete, since the damages edit or remove files that must already be
    // there.
    GetParam().damage(data);
  }
  // Declared before data, whose initializer calls folder.Path(); members are initialized in the
  // order of declaration, so swapping the two would use a folder not yet built.
  engine::test::TempFolder folder{std::string("data-check-") + GetParam().name};
  fs::path data = folder.Path() / "data";
};

TEST_P(DataCheckTest, TheFirstFaultIsOneLineNamingTheFile) {
  const DamageCase& c = GetParam();
  const auto fault = CheckDataFolder(data);
  // Has to be an ASSERT, because the lines below dereference the result.
  ASSERT_TRUE(fault) << "the damage went unseen";
  EXPECT_EQ(fault->find('\n'), std::string::npos) << *fault;
  const std::string file = (data / c.file).string();
  // rfind with position 0 can match only at the start, so 0 means that the line begins with the
  // path. For an empty file name, data / "" would end in a separator, hence the plain folder path
  // there.
  EXPECT_EQ(fault->rfind(std::string(c.file).empty() ? data.string() : file, 0), 0u) << *fault;
  EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
}

INSTANTIATE_TEST_SUITE_P(Damages, DataCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The counterpart of the damage cases: a check that reported a fault for everything would pass
// those and fail here. The message dereferences the result only when the expectation fails, which
// is when it holds a line.
TEST(DataCheckShippedTest, TheShippedDataFolderIsSound) {
  const auto fault = CheckDataFolder(fs::path(HEX_SOURCE_DIR) / "data");
  EXPECT_FALSE(fault) << *fault;
}

// The game binary itself, on a damaged copy: the line on standard error, exit code 2, no save.
class DamagedDataRunTest : public DataCheckTest {};

// The damaged copy comes from the inherited SetUp; the checks here see only what a caller of the
// program sees: exit status, two streams and the disk.
TEST_P(DamagedDataRunTest, TheGameStopsWithTheLineAndExitCode2AndSavesNothing) {
  const DamageCase& c = GetParam();
  // The save folder is only named, not made, so its presence after the run can only come from the
  // game.
  const fs::path save = folder.Path() / "save", out = folder.Path() / "out.txt", err = folder.Path() / "err.txt";
  // The single quotes keep paths with spaces whole in the shell; a path holding a single quote
  // itself would break the command. The two streams go to separate files so that each can be
  // checked alone.
  const std::string command = "'" + std::string(HEX_GAME_BINARY) + "' --headless --data '" + data.string() +
                              "' --save-dir '" + save.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
  // normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string text = Read(err);
  EXPECT_EQ(Read(out), "");
  ASSERT_FALSE(text.empty());
  // The first newline being the last character means exactly one line, properly ended. The text
  // must be known not to be empty first, or size() - 1 would wrap around.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "more than one line: " << text;
  EXPECT_EQ(text.rfind("game: ", 0), 0u) << text;
  EXPECT_NE(text.find(c.fault), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(save)) << "the save folder was made";
}

// Picked by position: MissingFolder, TruncatedTable, SettingsNotJson and
// BundleEntryLeavesItsFolder. A case inserted before one of them in kCases shifts the choice
// without any error.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedDataRunTest,
                         ::testing::Values(kCases[0], kCases[1], kCases[5], kCases[8]),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game_app
