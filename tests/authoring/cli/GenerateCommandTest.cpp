/*
 * Runs the table generator as its command does and checks exit status, error text and the files
 * written. Rule tables come from the repository or from small tables written by the test, and
 * output goes to a scratch folder. The main test then reads the generated tables back through the
 * game's own asset lookup and compares them with the rules. Which table a config class reads is
 * static state set by ResetTableName, so each read must be preceded by the right name.
 */
#include "tools/authoring/cli/GenerateCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/config/CsvHelper.h"
#include "tests/authoring/support/AuthoringFixture.h"
#include "tools/authoring/TextPieces.h"
#include "tools/authoring/genlevels/AutoGenLevel.h"
#include "tools/authoring/profile/ProfileUtils.h"

namespace authoring_test {
namespace {

using CsvConfigeData::ConfGenRuleLineup;
using CsvConfigeData::ConfIsLandLineup;
using CsvConfigeData::ConfIsLandTerrain;

const fs::path kRepoData = fs::path(HEX_SOURCE_DIR) / "data";

// Files of a folder by name, with their bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Looks at the folder itself, not below it, and throws if it is missing. The map orders by name,
  // so two folders compare equal whatever order the disk lists them in.
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadFile(entry);
  return files;
}

// The units a rule asks for: key -> count, over its three areas.
std::map<int, int> AskedUnits(const ConfGenRuleLineup& rule) {
  std::map<int, int> units;
  for (const std::string* area : {&rule.AreaFront, &rule.AreaMid, &rule.AreaRear}) {
    // An area may ask for nothing; splitting its empty text would give no pair to parse.
    if (area->empty()) continue;
    for (auto part : authoring::SplitPieces(*area, ',')) {
      const auto pieces = authoring::SplitPieces(part, ':');
      // Adds up, because one key may stand in several areas: "101:2" in front and "101:1" in the
      // rear make 3. The parse results are used unchecked, so this fits only well-formed rules.
      units[*authoring::ParseInt(pieces[0])] += *authoring::ParseInt(pieces[1]);
    }
  }
  return units;
}

class GenerateTest : public AuthoringTest {
 protected:
  // A game data folder of its own: bundles with the repository's terrains and lineups links, and
  // the resources folder they point into as the generators' output.
  fs::path GameLayout(const std::string& name) {
    // The links are copied as links, not followed. A relative one then resolves inside the new
    // root, and its target need not exist until the generator has written it.
    const fs::path root = scratch.Path() / name;
    fs::create_directories(root / "bundles");
    fs::create_directories(root / "resources");
    WriteFile(root / "bundles" / "versions.json",
              R"({"version": "test", "bundles": [{"file": "terrains"}, {"file": "lineups"}]})");
    for (const char* link : {"terrains", "lineups"})
      fs::copy_symlink(kRepoData / "bundles" / link, root / "bundles" / link);
    return root;
  }
  int Run(const fs::path& dataDir, const fs::path& out, std::uint64_t seed, bool terrains = true, bool lineups = true,
          std::optional<int> mapId = {}) {
    std::ostringstream stream;
    const int status = authoring::RunGenerate(
        {.dataDir = dataDir, .outDir = out, .seed = seed, .terrains = terrains, .lineups = lineups, .mapId = mapId},
        stream);
    // Replaced on each run, so a test reads the text of its latest run only.
    errors = stream.str();
    return status;
  }
  // A data folder holding the given rule tables.
  fs::path Rules(const std::string& terrainRules, const std::string& lineupRules) {
    // An empty argument leaves that table unwritten, which is how a test gets a missing table. The
    // header lines are added here, so callers pass rows only.
    const fs::path dir = scratch.Path() / "rules";
    if (!terrainRules.empty())
      WriteFile(dir / "resources" / "ConfBatchTerrainRule.csv", "ID,Row,Column,island,DecorationCount,CellCount\n" + terrainRules);
    if (!lineupRules.empty())
      WriteFile(dir / "resources" / "ConfGenRuleLineup.csv",
                "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n" + lineupRules);
    return dir;
  }

  std::string errors;
};

TEST_F(GenerateTest, TheGameReadsTheSeededTablesBackWithEveryUnitOnACellOfItsTerrain) {
  const fs::path game = GameLayout("game");
  // The output goes where the links in bundles point, so the game side finds the new tables under
  // its own names.
  ASSERT_EQ(Run(kRepoData, game / "resources", 11), 0) << errors;
  ASSERT_TRUE(engine->Assets().Initialize(game / "bundles"));

  const auto terrainRules = CsvHandle::CsvHelper::ReadFile<ConfBatchTerrainRule>(
      kRepoData / "resources" / "ConfBatchTerrainRule.csv");
  std::map<int, ConfBatchTerrainRule> terrainRuleById;
  for (const auto& rule : terrainRules) {
    // Kept for the lineup loop below, which needs the column limit of each lineup's terrain.
    terrainRuleById[rule.ID] = rule;
    // The game's bare name reaches the generated table.
    ConfIsLandTerrain::ResetTableName("ConfIsLandTerrain" + std::to_string(rule.ID));
    // Reads the table named just before; the name is shared by the whole class, so the two steps
    // belong together.
    const auto rows = ConfIsLandTerrain::GetAll();
    EXPECT_LE(static_cast<int>(rows.size()), rule.Row) << "terrain " << rule.ID;
    int cells = 0, forests = 0;
    for (const auto& row : rows)
      for (int col = 1; col <= 11; ++col) {
        const std::string text = row->GetColInfo(col);
        if (text == "999") continue;
        EXPECT_LE(col, rule.Column) << "terrain " << rule.ID << " row " << row->ID;
        ++cells;
        // The comparison counts as 1 or 0.
        forests += text == "1;0;Forest_ice";
        EXPECT_TRUE(text == "1;0" || text == "1;0;Forest_ice") << text;
      }
    EXPECT_EQ(cells, rule.CellCount) << "terrain " << rule.ID;
    // Decorations cannot outnumber cells: a rule with 12 decorations on 9 cells gives 9.
    EXPECT_EQ(forests, std::min(rule.DecorationCount, cells)) << "terrain " << rule.ID;
  }

  const auto lineupRules =
      CsvHandle::CsvHelper::ReadFile<ConfGenRuleLineup>(kRepoData / "resources" / "ConfGenRuleLineup.csv");
  ASSERT_FALSE(lineupRules.empty());
  for (const auto& rule : lineupRules) {
    ConfIsLandTerrain::ResetTableName("ConfIsLandTerrain" + std::to_string(rule.TerrainID));
    std::map<int, std::shared_ptr<ConfIsLandTerrain>> terrain;
    // Indexed by ID so that a lineup row finds the terrain row it lies on; the terrain may have
    // fewer rows than its rule allows.
    for (const auto& row : ConfIsLandTerrain::GetAll()) terrain[row->ID] = row;
    ConfIsLandLineup::ResetTableName("ConfIsLandLineup" + std::to_string(rule.ID));
    const auto lineup = ConfIsLandLineup::GetAll();

    std::map<int, int> placed;
    for (std::size_t i = 0; i < lineup.size(); ++i) {
      const ConfIsLandLineup& row = *lineup[i];
      // Lineup IDs run from 1 without holes, since they double as terrain row numbers below.
      EXPECT_EQ(row.ID, static_cast<int>(i) + 1) << "level " << rule.ID;
      for (int col = 1; col <= 11; ++col) {
        const int key = row.GetColInfo(col);
        // 0 is an empty place; anything else is the key of a unit.
        if (key == 0) continue;
        ++placed[key];
        const auto cell = terrain.find(row.ID);
        // An ASSERT, because the iterator is dereferenced next.
        ASSERT_NE(cell, terrain.end()) << "level " << rule.ID << ": unit " << key << " on row " << row.ID;
        // A cell is split at ';': "1;0" gives two pieces and is free, "1;0;Forest_ice" gives a
        // third that names scenery, where no unit may stand.
        const auto pieces = authoring::SplitPieces(cell->second->GetColInfo(col), ';');
        EXPECT_NE(pieces[0], "999") << "level " << rule.ID << ": unit " << key << " off the island";
        EXPECT_TRUE(pieces.size() < 3 || pieces[2].empty()) << "level " << rule.ID << ": unit on scenery";
        EXPECT_LE(col, terrainRuleById.at(rule.TerrainID).Column);
      }
    }
    // Compares keys and counts both ways, so a unit left out, placed twice or not asked for fails
    // alike.
    EXPECT_EQ(placed, AskedUnits(rule)) << "level " << rule.ID;
    ASSERT_FALSE(lineup.empty());
    EXPECT_FALSE(placed.empty());
  }
}

TEST_F(GenerateTest, OneSeedGivesIdenticalFilesAndAnotherSeedOtherOnes) {
  const fs::path first = scratch.Path() / "first";
  const fs::path second = scratch.Path() / "second";
  const fs::path other = scratch.Path() / "other";
  ASSERT_EQ(Run(kRepoData, first, 5), 0) << errors;
  ASSERT_EQ(Run(kRepoData, second, 5), 0) << errors;
  ASSERT_EQ(Run(kRepoData, other, 6), 0) << errors;
  for (const char* folder : {"AutoGenTerrains", "AutoGenLineups"}) {
    // Whole folders are compared, names and bytes. For the other seed one differing file is
    // enough.
    const auto a = Files(first / folder);
    EXPECT_EQ(a, Files(second / folder)) << folder;
    EXPECT_NE(a, Files(other / folder)) << folder;
  }
  // Tied to the number of rows in the repository's rule tables; adding a rule there changes these
  // counts.
  EXPECT_EQ(Files(first / "AutoGenTerrains").size(), 5u);
  EXPECT_EQ(Files(first / "AutoGenLineups").size(), 10u);
}

TEST_F(GenerateTest, AnUnusableTerrainRuleIsNamedAndNoLineupsFollow) {
  const fs::path out = scratch.Path() / "out";
  // A marker in the place where lineup 1 would be written. Finding it unchanged at the end proves
  // that the lineup step did not run, which a missing file could not show as clearly.
  WriteFile(out / "AutoGenLineups" / "ConfIsLandLineup1.csv", "kept");
  // The bad rule stands between two good ones, so terrain 3 shows that the generator skips it and
  // goes on instead of stopping there.
  const fs::path data = Rules("1,3,5,9,0,9\n2,3,12,9,0,9\n3,2,5,6,0,6\n", "1,1,1,101:1,,,\n");
  EXPECT_EQ(Run(data, out, 1), 1);
  EXPECT_NE(errors.find("ConfBatchTerrainRule rows skipped as unusable: 2"), std::string::npos) << errors;
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                              "ConfBatchTerrainRule row 2: Column 12 is outside 3..11; rule skipped"));
  EXPECT_TRUE(fs::exists(out / "AutoGenTerrains" / "ConfIsLandTerrain1.csv"));
  EXPECT_TRUE(fs::exists(out / "AutoGenTerrains" / "ConfIsLandTerrain3.csv"));
  EXPECT_FALSE(fs::exists(out / "AutoGenTerrains" / "ConfIsLandTerrain2.csv"));
  EXPECT_EQ(ReadFile(out / "AutoGenLineups" / "ConfIsLandLineup1.csv"), "kept");
}

TEST_F(GenerateTest, AMissingRuleTableIsNamedBeforeAnythingIsWritten) {
  const fs::path out = scratch.Path() / "out";
  EXPECT_EQ(Run(Rules("1,3,5,9,0,9\n", ""), out, 1), 1);
  EXPECT_NE(errors.find("table ConfGenRuleLineup is missing"), std::string::npos) << errors;
  // The terrain rules are usable here, so an empty folder shows that both tables are looked up
  // before the first one is written. is_empty throws for a missing path, so the folder itself must
  // have been made.
  EXPECT_TRUE(fs::is_empty(out / "AutoGenTerrains"));
  EXPECT_EQ(Run(scratch.Path() / "nowhere", out, 1), 1);
  EXPECT_NE(errors.find("table ConfBatchTerrainRule is missing"), std::string::npos) << errors;
}

TEST_F(GenerateTest, ALineupRuleWithoutItsTerrainEndsTheRunAndEarlierTablesStay) {
  const fs::path out = scratch.Path() / "out";
  // Rule 2 asks for terrain 4, which no terrain rule makes. Rule 1 before it is written, rule 3
  // after it is not, though its terrain exists.
  const fs::path data = Rules("1,3,5,9,0,9\n", "1,1,1,101:1,,,\n2,4,1,101:1,,,\n3,1,1,101:1,,,\n");
  EXPECT_EQ(Run(data, out, 1), 1);
  EXPECT_NE(errors.find("AutoGenTerrains/ConfIsLandTerrain4"), std::string::npos) << errors;
  EXPECT_TRUE(fs::exists(out / "AutoGenLineups" / "ConfIsLandLineup1.csv"));
  EXPECT_FALSE(fs::exists(out / "AutoGenLineups" / "ConfIsLandLineup3.csv"));

  // The lineups of one terrain alone, from the terrains already there.
  EXPECT_EQ(Run(data, out, 1, false, true, 1), 0) << errors;
  // Limited to terrain 1, the run takes rules 1 and 3 and does not reach rule 2, so the same
  // tables now succeed.
  EXPECT_TRUE(fs::exists(out / "AutoGenLineups" / "ConfIsLandLineup3.csv"));
}

TEST_F(GenerateTest, AMalformedLineupEntryNamesItsRuleAndColumn) {
  const fs::path out = scratch.Path() / "out";
  // "10x" begins with digits, so the parser must refuse a number with a tail rather than read 10.
  // AreaFront is empty in that row, which puts the entry in AreaMid, the column the message has to
  // name.
  const fs::path data = Rules("1,3,5,9,0,9\n", "1,1,1,101:1,,,\n2,1,1,,10x:1,,\n");
  EXPECT_EQ(Run(data, out, 1), 1);
  EXPECT_NE(errors.find("ConfGenRuleLineup row 2, AreaMid: '10x' of '10x:1' is not a number"), std::string::npos)
      << errors;
  EXPECT_TRUE(fs::exists(out / "AutoGenLineups" / "ConfIsLandLineup1.csv"));
}

TEST(DataLayoutTest, ToolPathsAndTheGameBareNamesReachTheSameFiles) {
  // canonical follows the links, so equal results mean one folder behind both names and not two
  // copies.
  for (const auto& [link, folder] : {std::pair{"terrains", "AutoGenTerrains"}, std::pair{"lineups", "AutoGenLineups"}})
    EXPECT_EQ(fs::canonical(kRepoData / "bundles" / link), fs::canonical(kRepoData / "resources" / folder)) << link;
  const std::string versions = ReadFile(kRepoData / "bundles" / "versions.json");
  EXPECT_NE(versions.find("\"terrains\""), std::string::npos);
  EXPECT_NE(versions.find("\"lineups\""), std::string::npos);

  // Table names and rows are static and may be left over from another test. They are cleared
  // before the reads, and again at the end for the tests that follow.
  ResetGeneratorTables();
  engine::test::TestEngine engine(engine::test::Options{.data = kRepoData, .persistent = {}});
  ASSERT_TRUE(engine.Assets().Initialize(kRepoData / "bundles"));
  // equivalent asks whether both paths lead to the same file, however each is spelled.
  EXPECT_TRUE(fs::equivalent(Pelvo::Utils::ProfileUtils::GetFilePath("AutoGenTerrains/ConfIsLandTerrain1.csv"),
                             kRepoData / "bundles" / "terrains" / "ConfIsLandTerrain1.csv"));
  // The tools' read of a shipped terrain and the game's read by bare name give the same rows.
  ConfIsLandTerrain::ResetTableName("AutoGenTerrains/ConfIsLandTerrain1");
  const auto tools = ConfIsLandTerrain::GetAllByResources();
  ConfIsLandTerrain::ResetTableName("ConfIsLandTerrain1");
  const auto game = ConfIsLandTerrain::GetAll();
  // Sizes first, since the loop below uses one index for both lists.
  ASSERT_EQ(tools.size(), game.size());
  ASSERT_FALSE(tools.empty());
  for (std::size_t i = 0; i < tools.size(); ++i)
    for (int col = 1; col <= 11; ++col) EXPECT_EQ(tools[i]->GetColInfo(col), game[i]->GetColInfo(col));
  ResetGeneratorTables();
}

}  // namespace
}  // namespace authoring_test
