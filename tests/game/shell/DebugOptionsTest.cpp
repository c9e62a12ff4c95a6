// The game's debug options: registered with the panel after the first scene load with their
// metadata, the gold, level and unit options through the panel, and the start-up switch.
#include "game/shell/DebugOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/framework/DebugOptions.h"
#include "engine/log/FloatText.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/shell/PublicTools.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using leveltest::LevelFixture;

// Finds an option the way the panel does, by container and member name. It throws for an unknown
// member, so a renamed option fails with its name instead of through a null pointer.
engine::DebugOption& Option(const char* member) {
  engine::DebugOption* option = engine::DebugOptions::Instance().Find(::DebugOptions::ContainerName, member);
  if (!option) throw std::logic_error(std::string("no debug option ") + member);
  return *option;
}

// Adds the debug panel to a running level, so that options are exercised through the registry and
// change the same user, barracks and map data as the game.
class DebugOptionsFixture : public LevelFixture {
 protected:
  // The level module at the profile's level, the panel's registry holding the container.
  void StartOptions(int profileLevel = 1) {
    // The level is started first, because the options read and write the user and the level module
    // as soon as they are used.
    StartLevel(profileLevel);
    engine::DebugOptions::Instance().Register(::DebugOptions::ContainerName, ::DebugOptions::Current().Options());
  }
  // Describes each unit of the lineup as text, in the order the manager gives them, so that a
  // whole lineup compares as one list.
  std::vector<std::string> Lineup() {
    std::vector<std::string> out;
    for (const BarracksManager::UnitRecord& unit : BarracksManager::Instance().GetLineupUnits())
      out.push_back(Describe(*unit));
    return out;
  }
};

TEST(DebugOptionsStartupTest, RegisteredAfterTheFirstSceneLoadInTheOrderThePanelShows) {
  engine::test::TestEngine te;
  engine::Scenes::Register("Start", 0, [] {});
  ::DebugOptions::RegisterStartupHook();
  // Installing the hook registers nothing by itself; the options appear only once a scene has been
  // loaded.
  EXPECT_FALSE(engine::DebugOptions::Instance().IsRegistered(::DebugOptions::ContainerName));
  te.LoadSceneNow("Start");
  ASSERT_TRUE(engine::DebugOptions::Instance().IsRegistered(::DebugOptions::ContainerName));
  std::vector<std::string> shown;
  for (const engine::DebugOption* o : engine::DebugOptions::Instance().Options()) {
    std::string row = o->Category() + " | " + o->DisplayName() + " | " + o->Member() + " | " + std::to_string(o->Sort());
    // Only number options have a step and a range. Both bounds are dereferenced without a check,
    // so a number option without them would break this test.
    if (o->IsNumber())
      row += " | step " + engine::FloatText(static_cast<float>(o->Info().step)) + " | " +
             engine::FloatText(static_cast<float>(*o->Info().min)) + ".." +
             engine::FloatText(static_cast<float>(*o->Info().max));
    shown.push_back(row);
  }
  // Rows are grouped by category and sorted by number within each group, which is why the numbers
  // start again at 0 for the second category.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "玩家数据 | 金币 | Gold | 0 | step 100 | 0..1000000",
                       "玩家数据 | 关卡 | Level | 1 | step 1 | 0..1000000",
                       "军营数据 | 角色ID输入 | BarracksAddUnitIDInput | 0 | step 1 | 0..1000000",
                       "军营数据 | 添加单位 | BarracksAddUnit | 1",
                       "系统设置 | NewAccount | ClearUserLevel | 4",
                   }));
}

// ---- Gold.

struct GoldCase {
  // A write to the gold option from a known start; change is the difference the user's goods
  // should show, for example 1000 - 300 = 700.
  std::string name;
  int start = 300;
  double written = 0;
  int change = 0;
};

void PrintTo(const GoldCase& c, std::ostream* os) { *os << c.name; }

class DebugGoldTest : public DebugOptionsFixture, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(DebugGoldTest, ChangesGoodsByTheDifference) {
  const GoldCase& c = GetParam();
  StartOptions();
  User().SetGoodsCount(101, c.start);
  // Goods 102 is read beforehand to show that a write to the gold option leaves other goods alone.
  const int stamina = User().GetGoodsCount(102);
  EXPECT_EQ(Option("Gold").Number(), std::optional<double>(c.start));
  ASSERT_TRUE(Option("Gold").SetNumber(c.written));
  EXPECT_EQ(User().GetGoodsCount(101) - c.start, c.change);
  // The option must read back what was really stored, which differs from the written value when
  // that was out of range.
  EXPECT_EQ(Option("Gold").Number(), std::optional<double>(c.start + c.change));
  EXPECT_EQ(User().GetGoodsCount(102), stamina);
}

// Writing 5000000 exceeds the upper bound of 1000000, so the count rises only by 1000000 - 300 =
// 999700.
INSTANTIATE_TEST_SUITE_P(Writes, DebugGoldTest,
                         ::testing::Values(GoldCase{.name = "Raise", .written = 1000, .change = 700},
                                           GoldCase{.name = "ToZero", .written = 0, .change = -300},
                                           GoldCase{.name = "Unchanged", .written = 300, .change = 0},
                                           GoldCase{.name = "HeldToTheRange", .written = 5e6, .change = 999700}),
                         [](const auto& p) { return p.param.name; });

// ---- Units by their key.

TEST_F(DebugOptionsFixture, TheUnitKeyAddsItsKindAtItsLevelUnchecked) {
  StartOptions();
  // The last two digits are the level and the rest is the kind: 101602 means kind 1016 at level 2,
  // and 999901 means kind 9999 at level 1.
  for (const double key : {101602.0, 999901.0}) {
    ASSERT_TRUE(Option("BarracksAddUnitIDInput").SetNumber(key));
    // Writing the number only remembers the key; the unit is added when the second option is
    // invoked.
    EXPECT_EQ(::DebugOptions::Current().mInputUnitID, static_cast<int>(key));
    ASSERT_TRUE(Option("BarracksAddUnit").Invoke());
  }
  std::vector<std::string> added;
  // Units with ids up to 3 are skipped, so the list holds just what the option added.
  for (const BarracksManager::UnitRecord& unit : BarracksManager::Instance().GetAllUnits())
    if (unit->UniqueID > 3) added.push_back(std::to_string(unit->BaseID) + "/" + std::to_string(unit->Lv));
  EXPECT_EQ(added, (std::vector<std::string>{"1016/2", "9999/1"})) << "a kind without a row is added too";
}

// ---- Level.

struct LevelCase {
  // A change from one level to another, with the number of cells the island should then have and
  // the units that should still be lined up.
  std::string name;
  int start = 3;
  int written = 1;
  std::size_t cells = 0;
  std::vector<std::string> lineup;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class DebugLevelTest : public DebugOptionsFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DebugLevelTest, SetsTheLevelResetsTheIslandThenLinesDown) {
  const LevelCase& c = GetParam();
  StartOptions(c.start);
  // Writing the start level back to itself goes through the same reset as a real change, so that
  // the comparison begins from a consistent island.
  ASSERT_TRUE(Option("Level").SetNumber(c.start)) << "the island as the start level has earned it";
  BarracksManager& barracks = BarracksManager::Instance();
  const int id = barracks.AddBarracksUnit(1, 3);
  // The test places the extra unit on cell (2,-2) only when it starts at level 3 or above;
  // otherwise the unit stays in the barracks.
  if (c.start >= 3) {
    ASSERT_TRUE(barracks.LineUpUnit(id, {2, -2}));
  }
  ASSERT_TRUE(Option("Level").SetNumber(c.written));
  // The level module, the saved profile and the option itself must all agree after the write.
  EXPECT_EQ(Module().currentLevelId(), c.written);
  EXPECT_EQ(UserInfo().level(), c.written);
  EXPECT_EQ(Option("Level").Number(), std::optional<double>(c.written));
  EXPECT_EQ(MapGridManager::Instance().GetMapDataList(1)->size(), c.cells) << "the cells earned by the new level";
  // The extra unit is missing from every expected lineup: it is either taken off the island with
  // its cell or was never placed, while the other three keep their positions.
  EXPECT_EQ(Lineup(), c.lineup);
}

// Levels 1, 2 and 3 give 4, 5 and 6 cells. Going from 3 to 2 already costs the extra unit its
// place, and going up adds cells without disturbing the lineup.
INSTANTIATE_TEST_SUITE_P(
    Writes, DebugLevelTest,
    ::testing::Values(LevelCase{.name = "LowerLinesDownUnitsOnLostCells",
                                .start = 3,
                                .written = 1,
                                .cells = 4,
                                .lineup = {"1 1 1 (0,-1)", "2 2 2 (1,-1)", "3 3 1 (0,-2)"}},
                      LevelCase{.name = "HigherLinesDownNothing",
                                .start = 1,
                                .written = 3,
                                .cells = 6,
                                .lineup = {"1 1 1 (0,-1)", "2 2 2 (1,-1)", "3 3 1 (0,-2)"}},
                      LevelCase{.name = "LowerKeepingTheCells",
                                .start = 3,
                                .written = 2,
                                .cells = 5,
                                .lineup = {"1 1 1 (0,-1)", "2 2 2 (1,-1)", "3 3 1 (0,-2)"}}),
    [](const auto& p) { return p.param.name; });

TEST_F(DebugOptionsFixture, WithoutALevelModuleTheWriteIsLoggedAndNothingChanges) {
  StartOptions(2);
  // Removes the module after a normal start, so that everything else the option touches is still
  // present.
  GameClient::Level()->SetLevelModule(nullptr);
  // Cleared so that the exception found below can only come from the write.
  te.Logs().Clear();
  // The failure reaches the caller as false and the log as an exception; it does not escape from
  // SetNumber. The profile must keep level 2, so nothing may be saved before the module has been
  // found.
  EXPECT_FALSE(Option("Level").SetNumber(1));
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Exception, "no level module"));
  EXPECT_EQ(UserInfo().level(), 2);
}

TEST_F(DebugOptionsFixture, ANewAccountDeletesEveryKeyAndQuits) {
  StartOptions();
  // Makes sure there is something to delete, as the checks after the call would otherwise pass on
  // empty preferences.
  ASSERT_TRUE(te.Prefs().HasKey("FirstLaunch") || te.Prefs().HasKey("StorageData_1021"));
  ASSERT_TRUE(Option("ClearUserLevel").Invoke());
  EXPECT_FALSE(te.Prefs().HasKey("StorageData_1021"));
  EXPECT_FALSE(te.Prefs().HasKey("StorageBarracksInfo"));
  // Quitting is only a recorded request in the test engine, so the test goes on and can check it.
  EXPECT_TRUE(engine::platform::Application::QuitRequested());
}

TEST(DebugOptionsNotifyTest, PropertyChangedThenTheInterfaceNotification) {
  engine::test::TestEngine te;
  std::vector<std::string> heard;
  ::DebugOptions& options = ::DebugOptions::Current();
  // This event passes the sender as well as the name, so the handler can check that it is the same
  // shared object; the second event passes the name alone.
  options.PropertyChanged.Add(engine::Delegate<void(::DebugOptions&, const std::string&)>::FromCallable(
      [&heard, &options](::DebugOptions& sender, const std::string& name) {
        heard.push_back(std::string(&sender == &options ? "sender " : "other ") + name);
      }));
  options.InterfacePropertyChangedEventHandler.Add(engine::Delegate<void(const std::string&)>::FromCallable(
      [&heard](const std::string& name) { heard.push_back("interface " + name); }));
  options.OnPropertyChanged("Gold");
  // Current() gives a shared object, while the handlers refer to the local list. They must be
  // removed before the test returns, or a later notification would write to a list that no longer
  // exists.
  options.PropertyChanged.Clear();
  options.InterfacePropertyChangedEventHandler.Clear();
  // Both events fire once, the one with the sender first.
  EXPECT_EQ(heard, (std::vector<std::string>{"sender Gold", "interface Gold"}));
}

// ---- The start-up switch.

struct SwitchCase {
  // One start with the given settings text. A null text means that the asset does not exist, which
  // is different from a switch that is off.
  std::string name;
  const char* settings = nullptr;  // GameConfig; none: no asset
  bool setUpBefore = false;
  bool setUp = false;
  bool error = false;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class DebugSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DebugSwitchTest, SetsThePanelUpOnlyForADebugUser) {
  const SwitchCase& c = GetParam();
  engine::test::TestEngine te;
  // Points the resources to a folder under the temporary directory, so that settings from the
  // project's own resources cannot stand in for the missing asset.
  te.Resources().SetRoot(std::filesystem::temp_directory_path() / "hex-no-resources");
  if (c.settings) te.Resources().AddText("Settings/GameConfig", c.settings);
  te.Prefs().SetInt("Debug_User", 1);  // no preference key decides it
  // Sets the panel up ahead of the switch, to show that doing it again is harmless.
  if (c.setUpBefore) engine::DebugOptions::Instance().Initialize();
  PublicTools::Instance().InitDebugUser();
  EXPECT_EQ(engine::DebugOptions::Instance().IsInitialized(), c.setUp);
  // Compares in both directions: the case without settings must log an error, and the others must
  // log none.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error) > 0, c.error);
}

// Missing settings leave the panel off just as a false switch does, but they are also reported as
// an error.
INSTANTIATE_TEST_SUITE_P(
    Settings, DebugSwitchTest,
    ::testing::Values(SwitchCase{.name = "SwitchOff", .settings = R"({"isDebugUser": false})"},
                      SwitchCase{.name = "SwitchOn", .settings = R"({"isDebugUser": true})", .setUp = true},
                      SwitchCase{.name = "AlreadySetUp",
                                 .settings = R"({"isDebugUser": true})",
                                 .setUpBefore = true,
                                 .setUp = true},
                      SwitchCase{.name = "NoSettings", .error = true}),
    [](const auto& p) { return p.param.name; });

}  // namespace
