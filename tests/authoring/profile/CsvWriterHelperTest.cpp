/*
 * Checks the CSV writer against exact file contents, and the profile helper that saves tables into
 * the resource folder and logs the outcome. Sample describes its own columns and covers the cell
 * kinds, while the two game row classes cover the real table layouts. The parameterized cases each
 * write one file to a scratch path and compare it as text, line ends included. The remaining tests
 * handle null lists, paths that cannot be written, and a round trip through the reader that the
 * game rows use.
 */
#include "tools/authoring/genlevels/CsvWriterHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfIsLandTerrain.h"
#include "tests/authoring/support/AuthoringFixture.h"
#include "tools/authoring/profile/ProfileUtils.h"

namespace authoring_test {

// Angry is 7 rather than 1, so the output shows whether the value or the position of an enumerator
// was written.
enum class Mood { Calm = 0, Angry = 7 };

// A record with a column of every kind the writer formats.
struct Sample {
  int ID = 0;
  std::string Name;
  Mood Temper = Mood::Calm;
  std::vector<int> Ids;
  std::vector<std::string> Tags;
  float Scale = 0;
  bool Flag = false;
  // The order of the Add calls is the column order of the header and of each line, so moving one
  // changes the expected texts below.
  static void DescribeColumns(CsvHandle::Refect<Sample>& r) {
    r.Add("ID", &Sample::ID).Add("Name", &Sample::Name).Add("Temper", &Sample::Temper);
    r.Add("Ids", &Sample::Ids).Add("Tags", &Sample::Tags).Add("Scale", &Sample::Scale).Add("Flag", &Sample::Flag);
  }
};

}  // namespace authoring_test

// The specialization must stand outside authoring_test, in a scope that encloses CsvHandle, and
// come before the first use of the template with Mood. That is why the test namespace is closed
// and opened again around it.
template <>
struct CsvHandle::CsvEnumNames<authoring_test::Mood> {
  static EnumInfo Info() { return {{{"Calm", 0}, {"Angry", 7}}}; }
};

namespace authoring_test {
namespace {

using CsvConfigeData::ConfIsLandLineup;
using CsvConfigeData::ConfIsLandTerrain;
using Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool::CsvWriterHelper;
using Pelvo::Utils::ProfileUtils;

const std::string kIslandHeader = "ID,Col1,Col2,Col3,Col4,Col5,Col6,Col7,Col8,Col9,Col10,Col11\n";

// Columns that are not listed stay unset, which the writer has to show as empty cells.
ConfIsLandTerrain TerrainRow(int id, std::vector<std::pair<int, std::string>> cells) {
  ConfIsLandTerrain row;
  row.ID = id;
  for (auto& [col, text] : cells) row.SetColInfo(col, text);
  return row;
}

struct WriteCase {
  std::string name;
  // A callable rather than a list of rows, because the cases write different row types.
  std::function<void(const fs::path&)> write;  // writes the file at the path
  std::string expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class CsvWriterTest : public AuthoringTest {};

class CsvWriterOutput : public AuthoringTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(CsvWriterOutput, WritesTheTableByteForByte) {
  const fs::path path = scratch.Path() / "table.csv";
  GetParam().write(path);
  EXPECT_EQ(ReadFile(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvWriterOutput,
    ::testing::Values(
        WriteCase{.name = "TerrainRowsWithNullCells",
                  .write =
                      [](const fs::path& p) {
                        // Columns 3 to 10 of the first row are unset and come out as nothing
                        // between commas. The second row is its ID followed by eleven commas.
                        // Semicolons need no quoting.
                        const std::vector<ConfIsLandTerrain> rows{
                            TerrainRow(1, {{1, "999"}, {2, "1;0"}, {11, "1;0;Forest_ice"}}), TerrainRow(2, {})};
                        CsvWriterHelper::WriteFile(p, rows, false);
                      },
                  .expected = kIslandHeader + "1,999,1;0,,,,,,,,,1;0;Forest_ice\n2,,,,,,,,,,,\n"},
        WriteCase{.name = "LineupRowsOfInts",
                  .write =
                      [](const fs::path& p) {
                        // An integer column has no unset state, so the ten untouched columns are
                        // written as 0, unlike the empty cells of a terrain row.
                        ConfIsLandLineup row;
                        row.ID = 3;
                        row.SetColInfo(6, 10102);
                        CsvWriterHelper::WriteFile(p, std::vector<ConfIsLandLineup>{row}, false);
                      },
                  .expected = kIslandHeader + "3,0,0,0,0,0,10102,0,0,0,0,0\n"},
        WriteCase{.name = "EveryCellKind",
                  .write =
                      [](const fs::path& p) {
                        // The list {1, 2} is joined with a comma and must therefore be quoted. In
                        // the name x,"y" the inner quotes are doubled and the whole cell is
                        // quoted. The enum is written as its number, 2.f loses its fraction, and
                        // the string list column is expected empty even for the row with a tag.
                        const std::vector<Sample> rows{
                            {1, "a", Mood::Angry, {1, 2}, {"t"}, 0.5f, true},
                            {2, "x,\"y\"", Mood::Calm, {}, {}, 2.f, false},
                        };
                        CsvWriterHelper::WriteFile(p, rows, false);
                      },
                  .expected = "ID,Name,Temper,Ids,Tags,Scale,Flag\n"
                              "1,a,7,\"1,2\",,0.5,True\n"
                              "2,\"x,\"\"y\"\"\",0,,,2,False\n"},
        WriteCase{.name = "NullRecordKeepsItsCells",
                  .write =
                      [](const fs::path& p) {
                        // A null record still takes up a line, with six commas for the seven
                        // columns, so the later rows keep their line positions.
                        const std::vector<std::shared_ptr<Sample>> rows{
                            std::make_shared<Sample>(Sample{5, "e", Mood::Calm, {9}, {}, 1.f, false}), nullptr};
                        CsvWriterHelper::WriteFile(p, rows, false);
                      },
                  .expected = "ID,Name,Temper,Ids,Tags,Scale,Flag\n5,e,0,9,,1,False\n,,,,,,\n"},
        WriteCase{.name = "AppendAddsLinesWithoutHeader",
                  .write =
                      [](const fs::path& p) {
                        // The first call creates the file with its header. The second passes true
                        // and must add its line without repeating the header.
                        CsvWriterHelper::WriteFile(p, std::vector<ConfIsLandLineup>{ConfIsLandLineup{}}, false);
                        ConfIsLandLineup next;
                        next.ID = 2;
                        next.SetColInfo(1, 7);
                        CsvWriterHelper::WriteFile(p, std::vector<ConfIsLandLineup>{next}, true);
                      },
                  .expected = kIslandHeader + "0,0,0,0,0,0,0,0,0,0,0,0\n2,7,0,0,0,0,0,0,0,0,0,0\n"},
        WriteCase{.name = "OverwriteReplacesTheFile",
                  .write =
                      [](const fs::path& p) {
                        // This is the fixture's helper that writes plain text, not the CSV writer.
                        // An empty list still yields the header, so the old lines must be gone and
                        // the header alone remain.
                        WriteFile(p, "old line\nold line\n");
                        CsvWriterHelper::WriteFile(p, std::vector<ConfIsLandLineup>{}, false);
                      },
                  .expected = kIslandHeader}),
    [](const auto& p) { return p.param.name; });

TEST_F(CsvWriterTest, NullListWritesNoFileAndUnwritablePathRaises) {
  const fs::path path = scratch.Path() / "none.csv";
  // The cast gives the null a type, so that the template can deduce the row class. A null list
  // writes nothing at all, whereas an empty one writes a header.
  CsvWriterHelper::WriteFile(path, static_cast<const std::vector<ConfIsLandLineup>*>(nullptr), false);
  EXPECT_FALSE(fs::exists(path));
  // The writer does not create parent folders, so a path below a folder that does not exist
  // raises.
  EXPECT_THROW(CsvWriterHelper::WriteFile(scratch.Path() / "missing" / "t.csv", std::vector<ConfIsLandLineup>{}, false),
               fs::filesystem_error);
}

TEST_F(CsvWriterTest, WriteFileToCsvWritesUnderTheTableFolderAndLogsThePath) {
  ConfIsLandLineup row;
  row.ID = 1;
  // The name is relative to the resource folder and has no extension here, while GetFilePath below
  // takes it with ".csv".
  ProfileUtils::WriteFileToCSV("AutoGenLineups/ConfIsLandLineup4", std::vector<ConfIsLandLineup>{row});
  const fs::path written = Resources() / "AutoGenLineups" / "ConfIsLandLineup4.csv";
  EXPECT_EQ(ProfileUtils::GetFilePath("AutoGenLineups/ConfIsLandLineup4.csv"), written);
  EXPECT_EQ(ReadFile(written), kIslandHeader + "1,0,0,0,0,0,0,0,0,0,0,0\n");
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "保存成功! 路径为" + written.string()));

  // Null data is reported in the log and does not throw, in contrast to the missing folder further
  // down.
  ProfileUtils::WriteFileToCSV("Nothing", static_cast<const std::vector<ConfIsLandLineup>*>(nullptr));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "数据为空!"));
  EXPECT_FALSE(fs::exists(Resources() / "Nothing.csv"));

  // The first save already logged a success message. Without clearing it, the last check would
  // find that old entry.
  Logs().Clear();
  EXPECT_THROW(ProfileUtils::WriteFileToCSV("NoSuchFolder/T", std::vector<ConfIsLandLineup>{row}), fs::filesystem_error);
  EXPECT_FALSE(Logs().ContainsSubstring(engine::LogLevel::Info, "保存成功!"));
}

TEST_F(CsvWriterTest, GeneratedCellTextsReadBackThroughTheGameRowClasses) {
  // Covers the cell shapes that could get lost on the way: two pieces, a scenery piece, and an
  // empty last piece after a closing semicolon.
  const std::vector<ConfIsLandTerrain> rows{TerrainRow(1, {{3, "1;0"}, {4, "1;0;Forest_ice"}}),
                                            TerrainRow(2, {{5, "1;2;"}})};
  ProfileUtils::WriteFileToCSV("AutoGenTerrains/ConfIsLandTerrain6", rows);
  // The row class reads from whichever table name is set, so it has to be pointed at the new file
  // before loading.
  ConfIsLandTerrain::ResetTableName("AutoGenTerrains/ConfIsLandTerrain6");
  const auto read = ConfIsLandTerrain::GetAllByResources();
  // An assertion that stops the test, because the loop indexes both rows.
  ASSERT_EQ(read.size(), 2u);
  // Runs over the unset columns too, so an empty cell has to read back equal to one that was never
  // set.
  for (int col = 1; col <= 11; ++col) {
    EXPECT_EQ(read[0]->GetColInfo(col), rows[0].GetColInfo(col)) << "column " << col;
    EXPECT_EQ(read[1]->GetColInfo(col), rows[1].GetColInfo(col)) << "column " << col;
  }
}

}  // namespace
}  // namespace authoring_test
