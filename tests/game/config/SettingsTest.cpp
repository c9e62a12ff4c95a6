/*
 * Builds the settings classes directly, without loading assets, and checks their defaults and
 * lookups. The camera tests choose presets, by island size for lobby and battle and by list
 * position for the lineup. The game tests build addresses from the chosen server and user id, look
 * up a template user and write the debug flag through the current Prefs. A final test covers the
 * status texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/config/CameraConfig.h"
#include "game/config/ConstUtils.h"
#include "game/config/CurveConfig.h"
#include "game/config/GameConfig.h"
#include "game/config/PlayerConfig.h"
#include "game/config/UserDefaultConfig.h"

namespace {

// Presets told apart by IslandSize and by the x of their position.
BattleSceneCameraInfo Preset(int size, float x = 0.f) {
  BattleSceneCameraInfo info;
  info.IslandSize = size;
  info.Position = {x, 1.f, 2.f};
  return info;
}

std::vector<BattleSceneCameraInfo> Presets(const std::vector<int>& sizes) {
  std::vector<BattleSceneCameraInfo> list;
  // Numbering x from 1 keeps a chosen entry apart from a default-constructed preset, whose x is 0.
  for (std::size_t i = 0; i < sizes.size(); ++i) list.push_back(Preset(sizes[i], static_cast<float>(i + 1)));
  return list;
}

// Position.x of the chosen preset: list index + 1, or a negative marker for the fallback.
constexpr float kFallback = -1.f;

struct SizeCase {
  const char* name;
  std::vector<int> sizes;
  int islandSize;
  float expected;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PresetBySizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PresetBySizeTest, LobbyAndBattleTakeTheLastQualifyingEntryInListOrder) {
  const SizeCase& c = GetParam();
  CameraConfig config;
  // Lobby and battle get different fallbacks, -1 and -2, so a method that took the other's preset
  // would be noticed.
  config.DefaultCameraInfo = Preset(0, kFallback);
  config.BattleCameraInfo = Preset(0, kFallback * 2);
  config.LobbyPosList = Presets(c.sizes);
  config.BattlePosList = Presets(c.sizes);
  EXPECT_EQ(config.GetLobbyInfo(c.islandSize).Position.x, c.expected);
  // The expected value is written for the lobby, so its fallback marker is translated to the
  // battle one here.
  EXPECT_EQ(config.GetBattleInfo(c.islandSize).Position.x, c.expected == kFallback ? kFallback * 2 : c.expected);
}

// An entry qualifies when its size is not above the island size, and the last such entry in the
// list wins, not the closest. With sizes 5, 3 and island size 6 both qualify and the second is
// taken, x 2, although 5 is nearer. With 3, 5, 7 and island size 6 the 7 drops out, so 5 wins,
// also x 2.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PresetBySizeTest,
    ::testing::Values(SizeCase{"BelowEverySize", {3, 5, 7}, 2, kFallback}, SizeCase{"ExactSize", {3, 5, 7}, 5, 2.f},
                      SizeCase{"BetweenSizes", {3, 5, 7}, 6, 2.f}, SizeCase{"AboveEverySize", {3, 5, 7}, 9, 3.f},
                      SizeCase{"SmallestSize", {3, 5, 7}, 3, 1.f},
                      SizeCase{"UnsortedLastQualifyingWins", {5, 3}, 6, 2.f},
                      SizeCase{"UnsortedOnlyOneQualifies", {5, 3}, 4, 2.f},
                      SizeCase{"RepeatedSizeLastWins", {3, 3}, 3, 2.f}, SizeCase{"EmptyList", {}, 100, kFallback},
                      SizeCase{"NegativeSize", {0, 1}, -1, kFallback}),
    [](const auto& p) { return std::string(p.param.name); });

struct LineUpCase {
  const char* name;
  int n;
  float expected;
};
void PrintTo(const LineUpCase& c, std::ostream* os) { *os << c.name; }

class LineUpPresetTest : public ::testing::TestWithParam<LineUpCase> {};

TEST_P(LineUpPresetTest, EntryNMinusOneOrTheLineUpPreset) {
  CameraConfig config;
  config.LineUpCameraInfo = Preset(0, kFallback);
  // IslandSize is not what the lineup preset goes by.
  config.LineupPosList1 = Presets({9, 8, 7});
  EXPECT_EQ(config.GetLineUpInfo(GetParam().n).Position.x, GetParam().expected);
}

// The number counts from 1, so 3 takes index 2, the last of three entries. Zero and -2 would
// become the indexes -1 and -3 and have to be turned away before the list is indexed, as does 4.
INSTANTIATE_TEST_SUITE_P(Numbers, LineUpPresetTest,
                         ::testing::Values(LineUpCase{"First", 1, 1.f}, LineUpCase{"Last", 3, 3.f},
                                           LineUpCase{"BeyondTheList", 4, kFallback}, LineUpCase{"Zero", 0, kFallback},
                                           LineUpCase{"Negative", -2, kFallback}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CameraConfigTest, ClassDefaultsAreZeroPresetsAndHalfSecondDurations) {
  CameraConfig config;
  // The lists of a new config are empty, so this call shows the fallback preset itself.
  const BattleSceneCameraInfo info = config.GetLobbyInfo(5);
  EXPECT_EQ(info.IslandSize, 0);
  EXPECT_EQ(info.Position, engine::Vector3::Zero());
  EXPECT_EQ(info.EulerAngles, engine::Vector3::Zero());
  EXPECT_EQ(info.Fov, 0.f);
  EXPECT_EQ(config.GetLineUpInfo(1).Position, engine::Vector3::Zero());
  EXPECT_EQ(config.TransitionDuration, 0.5f);
  EXPECT_EQ(config.FleetPreviewDuration, 0.5f);
  EXPECT_TRUE(config.LineupPosList1.empty());
}

TEST(GameConfigTest, DefaultAwardCellsKeepTheirRepeatsAndGap) {
  GameConfig config;
  const auto& cells = config.TerrainGridList;
  // The 59 entries add up as follows: x 0 to 6 by y 0 to 7 is 56 cells, less the gap at 6,3 is 55,
  // plus 7,0 and 7,1 is 57 distinct cells, plus the second 2,2 and the second 6,2.
  ASSERT_EQ(cells.size(), 59u);
  EXPECT_EQ(cells.front(), "0,0");
  EXPECT_EQ(cells[1], "1,0");
  EXPECT_EQ(cells.back(), "4,2");
  EXPECT_EQ(cells[7], "2,2");
  EXPECT_EQ(cells[9], "2,2");
  EXPECT_EQ(cells[18], "6,2");
  EXPECT_EQ(cells[27], "6,2");
  EXPECT_EQ(std::set<std::string>(cells.begin(), cells.end()).size(), 57u) << "exactly two repeats";
  EXPECT_EQ(std::count(cells.begin(), cells.end(), "6,3"), 0);
  for (int x = 0; x <= 6; ++x)
    for (int y = 0; y <= 7; ++y) {
      if (x == 6 && y == 3) continue;
      const std::string cell = std::to_string(x) + "," + std::to_string(y);
      // The conditional binds more loosely than ||, so 2 is expected for either of the two cells
      // and 1 for the others.
      EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), cell == "2,2" || cell == "6,2" ? 2 : 1) << cell;
    }
  // The sum alone would also accept one of these cells twice; the 57 distinct entries counted
  // above rule that out.
  EXPECT_EQ(std::count(cells.begin(), cells.end(), "7,0") + std::count(cells.begin(), cells.end(), "7,1"), 2);
}

TEST(GameConfigTest, ClassDefaults) {
  GameConfig game;
  EXPECT_FALSE(game.isDebugUser);
  EXPECT_FALSE(game.IsDebugUser());
  EXPECT_EQ(game.BattleOverShowVictoryDuration, 2.f);
  EXPECT_EQ(game.UIMainBtnAniDuration, 0.5f);
  EXPECT_EQ(game.TerrainDecorationList, std::vector<std::string>{"Forest_green"});
  EXPECT_EQ(game.startLineUP, "1:2");
  EXPECT_EQ(game.GMServerIP, EmGMServerType::GM_Quennet);
  EXPECT_EQ(game.UserId, "1021");
  EXPECT_EQ(game.TempLateUserIds, (std::vector<std::string>{"1021", "1022", "1023", "1024"}));

  PlayerConfig player;
  EXPECT_EQ(player.MoveDelta, 1.f);
  EXPECT_EQ(player.JumpHeight, 0.5f);
  EXPECT_EQ(player.HexGridRow, 5);
  EXPECT_EQ(player.HexGridCol, 5);

  UserDefaultConfig user;
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.mapId, 1);
  EXPECT_EQ(user.expLevel, 1);
  EXPECT_EQ(user.DefaultGoods, "1:50,2:30");
  EXPECT_EQ(user.UserName, "User_123");
  EXPECT_EQ(user.UserID, 1111117452);
  EXPECT_EQ(user.Exp, 5);
  EXPECT_EQ(user.SoundVolume, 0.5f);
  EXPECT_TRUE(user.Vibration);
  EXPECT_EQ(user.LanguageType, EmLanguageType::En);

  EXPECT_TRUE(CurveConfig().BoxingSkillCurve.keys.empty());
}

struct ServerCase {
  const char* name;
  EmGMServerType server;
  const char* ip;
  const char* localUrl;
};
void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

class GameConfigServerTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(GameConfigServerTest, AddressesOfTheChosenServer) {
  GameConfig config;
  config.GMServerIP = GetParam().server;
  config.GM_Local = "ws://127.0.0.1:9000/ws?userId=";
  config.IP_Morvik = "morvik.test:1";
  config.IP_Tasslo = "tasslo.test:2";
  config.IP_Quennet = "quennet.test:3";
  config.GM_Http_Url = "http://127.0.0.1:9001/ws?userId=";
  config.UserId = "1022";
  EXPECT_EQ(config.GetIP(), GetParam().ip);
  EXPECT_EQ(config.GetLocalUrl(), GetParam().localUrl);
  // The result is GM_Http_Url unchanged, whichever server is chosen and with no user id added.
  EXPECT_EQ(config.GetServerUrl(), "http://127.0.0.1:9001/ws?userId=");
}

INSTANTIATE_TEST_SUITE_P(
    Servers, GameConfigServerTest,
    ::testing::Values(ServerCase{"Local", EmGMServerType::LOCAL, "127.0.0.1", "ws://127.0.0.1:9000/ws?userId=1022"},
                      ServerCase{"Morvik", EmGMServerType::GM_Morvik, "morvik.test:1", "morvik.test:1/ws?userId=1022"},
                      ServerCase{"Tasslo", EmGMServerType::GM_Tasslo, "tasslo.test:2", "tasslo.test:2/ws?userId=1022"},
                      ServerCase{"Quennet", EmGMServerType::GM_Quennet, "quennet.test:3",
                                 "quennet.test:3/ws?userId=1022"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameConfigTest, TemplateUserIndexIsZeroWhenAbsent) {
  GameConfig config;
  EXPECT_EQ(config.GetUserIDIndexTemp("1021"), 0);
  EXPECT_EQ(config.GetUserIDIndexTemp("1023"), 2);
  EXPECT_EQ(config.GetUserIDIndexTemp("1024"), 3);
  // An unknown id gives 0, which is also the index of the first entry, so the result alone does
  // not tell a caller whether the id was found.
  EXPECT_EQ(config.GetUserIDIndexTemp("9999"), 0);
  EXPECT_EQ(config.GetUserIDIndexTemp(""), 0);
}

TEST(GameConfigTest, SettingIsDebugUserWritesThePreference) {
  engine::MemoryPrefs prefs;
  // The setter writes through the current Prefs, so the in-memory one has to be in place before it
  // is called.
  engine::Prefs::SetCurrent(&prefs);
  GameConfig config;
  config.SetIsDebugUser(true);
  EXPECT_TRUE(config.IsDebugUser());
  EXPECT_TRUE(config.isDebugUser);
  // The -1 is what GetInt gives when the key is absent, so reading 1 here and 0 later proves that
  // both calls wrote.
  EXPECT_EQ(prefs.GetInt("Debug_User_Key", -1), 1);
  config.SetIsDebugUser(false);
  EXPECT_FALSE(config.isDebugUser);
  EXPECT_EQ(prefs.GetInt("Debug_User_Key", -1), 0);
  // prefs is a local object, so the global pointer is cleared before it goes out of scope.
  engine::Prefs::SetCurrent(nullptr);
}

TEST(ConstUtilsTest, StatusTexts) {
  // Only 0 to 3 have a text. The neighbours -1 and 4 check both ends of the range, and a status
  // outside it gives an empty text, not an error.
  const std::vector<std::pair<int, std::string>> cases = {{0, "未激活"}, {1, "进行中"}, {2, "已完成"}, {3, "已领取"},
                                                          {-1, ""},      {4, ""},       {1000, ""}};
  for (const auto& [status, text] : cases) EXPECT_EQ(ConstUtils::GetStatusStr(status), text) << status;
}

}  // namespace
