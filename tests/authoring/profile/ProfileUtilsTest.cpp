/*
 * Covers the authoring file helpers: loading CSV tables, saving and loading JSON, listing and
 * copying folders, wildcard matching, and the descending sort comparison. Most tests write small
 * files into the scratch folder, call one helper and check its result, the log or the files left
 * on disk. Many of them separate two kinds of failure: an absent input that yields an empty
 * result, and an error that is thrown. Listing, copying and matching belong together, since the
 * first two select files by name.
 */
#include "tools/authoring/profile/ProfileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/config/ConfGenRuleLineup.h"
#include "tests/authoring/support/AuthoringFixture.h"
#include "tools/authoring/profile/SortUtils.h"

namespace authoring_test {

// A JSON record for the JSON helpers.
struct Note {
  std::string text;
  int count = 0;
  // The equality lets the tests compare a loaded record with an expected one in a single check.
  friend bool operator==(const Note&, const Note&) = default;
};
inline void to_json(engine::json::Json& j, const Note& n) { j = engine::json::Json{{"text", n.text}, {"count", n.count}}; }
inline void from_json(const engine::json::Json& j, Note& n) {
  j.at("text").get_to(n.text);
  j.at("count").get_to(n.count);
}

namespace {

using CsvConfigeData::ConfGenRuleLineup;
using Pelvo::Utils::ProfileUtils;
using Pelvo::Utils::SortUtils;

class ProfileUtilsTest : public AuthoringTest {};

TEST_F(ProfileUtilsTest, ReadCsvFileReadsResourceTablesAndReportsMissingOnes) {
  // The line starting with # stands before the header and must be skipped. The quoted cell keeps
  // its comma, and the second row ends in an empty cell.
  AddResource("Rules/ConfGenRuleLineup", "# levels\nID,TerrainID,AreaFront\n1,3,\"101:2,102:1\"\n2,4,\n");
  const auto rules = ProfileUtils::ReadCSVFile<ConfGenRuleLineup>("Rules/ConfGenRuleLineup");
  ASSERT_TRUE(rules);
  ASSERT_EQ(rules->size(), 2u);
  EXPECT_EQ((*rules)[0].TerrainID, 3);
  EXPECT_EQ((*rules)[0].AreaFront, "101:2,102:1");
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);

  // An absent table gives an empty result and an error entry that names it. The empty name takes
  // the same path, so its message has nothing where the name would be.
  EXPECT_FALSE(ProfileUtils::ReadCSVFile<ConfGenRuleLineup>("Rules/Absent"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "文件内容为空或Rules/Absent路径错误!"));
  EXPECT_FALSE(ProfileUtils::ReadCSVFile<ConfGenRuleLineup>(""));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "文件内容为空或路径错误!"));

  // LoadCsvFile hands back the rows directly and has no empty result to return, so an absent table
  // throws.
  EXPECT_EQ(ProfileUtils::LoadCsvFile<ConfGenRuleLineup>("Rules/ConfGenRuleLineup").size(), 2u);
  EXPECT_THROW(ProfileUtils::LoadCsvFile<ConfGenRuleLineup>("Rules/Absent"), AuthoringDataError);
  // A table that exists but has text in an integer column throws from ReadCSVFile too. The empty
  // result is kept for absent input.
  AddResource("Broken", "ID,TerrainID\n1,x\n");
  EXPECT_THROW(ProfileUtils::ReadCSVFile<ConfGenRuleLineup>("Broken"), CsvHandle::CsvError);
}

TEST_F(ProfileUtilsTest, JsonHelpersRoundTripThroughFilesAndResources) {
  // Neither folder level exists yet, so WriteToJson has to create both. The slash at the end is
  // needed because the file name is appended to this string below.
  const std::string folder = (scratch.Path() / "json" / "deep").string() + "/";
  ProfileUtils::WriteToJson(Note{"a;b", 3}, folder, "note.json");
  const std::string text = ReadFile(folder + "note.json");
  EXPECT_EQ(text, engine::json::WriteIndented(engine::json::Json(Note{"a;b", 3})));
  EXPECT_EQ(ProfileUtils::ReadJsonFile<Note>(folder + "note.json"), (Note{"a;b", 3}));
  // Writing to the same name again replaces the record.
  ProfileUtils::WriteToJson(Note{"b", 4}, folder, "note.json");
  EXPECT_EQ(ProfileUtils::ReadJsonFile<Note>(folder + "note.json"), (Note{"b", 4}));
  EXPECT_FALSE(ProfileUtils::ReadJsonFile<Note>(folder + "absent.json"));

  // LoadJsonFile takes a name relative to the resource folder and without ".json", while
  // ReadJsonFile takes a full path.
  WriteFile(Resources() / "Notes" / "first.json", R"({"text": "r", "count": 9})");
  EXPECT_EQ(ProfileUtils::LoadJsonFile<Note>("Notes/first"), (Note{"r", 9}));
  EXPECT_FALSE(ProfileUtils::LoadJsonFile<Note>("Notes/none"));
  // The text breaks off after the key. Broken JSON throws, so it cannot be mistaken for the absent
  // file above.
  WriteFile(Resources() / "Notes" / "bad.json", "{\"text\": ");
  EXPECT_THROW(ProfileUtils::LoadJsonFile<Note>("Notes/bad"), engine::json::Error);
}

TEST_F(ProfileUtilsTest, GetAllFileNameListsMatchingFilesOfTheFolderOnly) {
  const fs::path folder = scratch.Path() / "list";
  // A folder that does not exist gives no list, while an existing empty one gives an empty list.
  EXPECT_FALSE(ProfileUtils::GetAllFileName(folder, "*"));
  fs::create_directories(folder / "sub");
  EXPECT_EQ(ProfileUtils::GetAllFileName(folder, "*"), std::vector<std::string>{});
  // The names are created out of order, yet the lists below are expected sorted and without
  // extensions. "e.jsonx" must not match "*.json", and neither the folder "sub" nor the file in it
  // may appear.
  for (const char* name : {"b.json", "a.json", "c.csv", "sub/d.json", "e.jsonx"}) WriteFile(folder / name, "{}");
  EXPECT_EQ(ProfileUtils::GetAllFileName(folder, "*.json"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ProfileUtils::GetAllFileName(folder, "?.csv"), (std::vector<std::string>{"c"}));
  EXPECT_EQ(ProfileUtils::GetAllFileName(folder, "*"), (std::vector<std::string>{"a", "b", "c", "e"}));
}

TEST_F(ProfileUtilsTest, CopyAllFileToCopiesJsonFilesAndNeverOverwrites) {
  const fs::path source = scratch.Path() / "from";
  const fs::path target = scratch.Path() / "to" / "nested";
  // Each file holds its own name as text, so a copy can be traced to its source. "djson" is copied
  // as well, which shows that the selection asks for the ending "json" without a dot.
  for (const char* name : {"a.json", "b.json", "c.txt", "djson"}) WriteFile(source / name, name);
  ProfileUtils::CopyAllFileTo(source, target);
  EXPECT_EQ(ProfileUtils::GetAllFileName(target, "*"), (std::vector<std::string>{"a", "b", "djson"}));
  EXPECT_EQ(ReadFile(target / "b.json"), "b.json");

  // A second copy stops at the first file already there; what was copied stays.
  const fs::path other = scratch.Path() / "other";
  // Files are copied in name order, so a.json arrives, b.json collides, and djson is not reached.
  WriteFile(other / "b.json", "kept");
  EXPECT_THROW(ProfileUtils::CopyAllFileTo(source, other), fs::filesystem_error);
  EXPECT_EQ(ReadFile(other / "b.json"), "kept");
  EXPECT_EQ(ReadFile(other / "a.json"), "a.json");
  EXPECT_FALSE(fs::exists(other / "djson"));

  // The source is checked before the target folder is made, so a failed call leaves no empty
  // folder behind.
  EXPECT_THROW(ProfileUtils::CopyAllFileTo(scratch.Path() / "absent", scratch.Path() / "never"), fs::filesystem_error);
  EXPECT_FALSE(fs::exists(scratch.Path() / "never"));
}

struct PatternCase {
  std::string name;
  std::string file;
  std::string pattern;
  bool matches;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class SearchPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SearchPattern, Matches) {
  EXPECT_EQ(ProfileUtils::MatchesPattern(GetParam().file, GetParam().pattern), GetParam().matches);
}

// The pattern has to cover the whole name. For "aaab" against "*ab", stopping the star before the
// first or second "a" fails at the next letter, so it must grow to "aa" to leave "ab". A question
// mark takes exactly one character, not zero.
INSTANTIATE_TEST_SUITE_P(Patterns, SearchPattern,
                         ::testing::Values(PatternCase{"StarSuffix", "map.json", "*json", true},
                                           PatternCase{"StarSuffixWithoutDot", "mapjson", "*json", true},
                                           PatternCase{"StarSuffixOtherEnd", "map.jsonx", "*json", false},
                                           PatternCase{"StarInside", "ConfIsLandTerrain12.csv", "Conf*12.csv", true},
                                           PatternCase{"BackTracksOverRepeats", "aaab", "*ab", true},
                                           PatternCase{"QuestionMarkOneCharacter", "a1.csv", "a?.csv", true},
                                           PatternCase{"QuestionMarkNeedsOne", "a.csv", "a?.csv", false},
                                           PatternCase{"ExactName", "x", "x", true},
                                           PatternCase{"EmptyPatternOnlyEmpty", "x", "", false}),
                         [](const auto& p) { return p.param.name; });

TEST(SortUtilsTest, ComparesByXDescendingIgnoringY) {
  // The result is positive when the first x is the smaller one, which puts larger x values first
  // in a sort.
  EXPECT_GT(SortUtils::Compare({3, 0}, {5, 9}), 0);
  EXPECT_LT(SortUtils::Compare({5, 9}, {3, 0}), 0);
  EXPECT_EQ(SortUtils::Compare({4, 1}, {4, 7}), 0);
  std::vector<engine::Vector2Int> pairs{{3, 0}, {5, 9}, {-1, 2}, {5, 1}};
  // The sort must be stable, because {5, 9} and {5, 1} compare as equal and are expected in their
  // input order.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return SortUtils::Compare(a, b) < 0; });
  EXPECT_EQ(pairs, (std::vector<engine::Vector2Int>{{5, 9}, {5, 1}, {3, 0}, {-1, 2}}));
}

}  // namespace
}  // namespace authoring_test
