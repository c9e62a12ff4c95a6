/*
 * Loads settings through the static Instance methods and checks when an asset is read: once while
 * the application is playing, anew on each use outside play, and again after a load that failed.
 * The fixture owns a test engine, whose resources supply the JSON texts and whose log shows
 * warnings and errors. The shipped assets are also loaded and compared field by field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/test/TestEngine.h"
#include "game/config/CameraConfig.h"
#include "game/config/ConfigTypes.h"
#include "game/config/CurveConfig.h"
#include "game/config/GameConfig.h"
#include "game/config/PlayerConfig.h"
#include "game/config/UserDefaultConfig.h"

namespace {

class SettingsLoadTest : public ::testing::Test {
 protected:
  // Only what a test adds, unless it asks for the shipped folder.
  void SetUp() override {
    RegisterConfigTypes(engine::TypeRegistry::Instance());
    // Points at a folder that is not meant to exist, so a lookup cannot pick up a shipped asset by
    // accident.
    resources.SetRoot(std::filesystem::temp_directory_path() / "hex-no-resources");
  }

  void UseShippedResources() { resources.SetRoot(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "resources"); }
  // Levels are compared by order, so an Error entry also counts when Warning is asked for.
  bool LoggedAtLeast(engine::LogLevel level) {
    for (const auto& e : engine.Logs().Entries())
      if (e.level >= level) return true;
    return false;
  }

  engine::test::TestEngine engine;
  // Refers into engine and is initialized from it, so it has to stay declared after it.
  engine::BuiltinResources& resources = engine.Resources();
};

TEST_F(SettingsLoadTest, ShippedAssetsLoadEveryFieldWithoutAWarning) {
  UseShippedResources();
  const GameConfig* game = GameConfig::Instance();
  const CameraConfig* camera = CameraConfig::Instance();
  const PlayerConfig* player = PlayerConfig::Instance();
  const UserDefaultConfig* user = UserDefaultConfig::Instance();
  const CurveConfig* curve = CurveConfig::Instance();
  ASSERT_TRUE(game && camera && player && user && curve);
  // Instance does the loading, so whatever the five loads had to report is in the log by now.
  EXPECT_FALSE(LoggedAtLeast(engine::LogLevel::Warning));

  EXPECT_FALSE(game->isDebugUser);
  EXPECT_EQ(game->TerrainGridList.size(), 35u);
  EXPECT_EQ(game->TerrainGridList.front(), "2,0");
  EXPECT_EQ(game->TerrainGridList.back(), "4,6");
  EXPECT_EQ(game->TerrainDecorationList, (std::vector<std::string>{"Forest_green", "Forest_ice"}));
  EXPECT_EQ(game->startLineUP, "1:2;2:1;8:1;1016:1");
  EXPECT_EQ(game->GMServerIP, EmGMServerType::LOCAL);
  EXPECT_EQ(game->GetLocalUrl(), "ws://127.0.0.1:8080/ws?userId=1021");
  EXPECT_EQ(game->TempLateUserIds.size(), 4u);

  ASSERT_EQ(camera->LobbyPosList.size(), 4u);
  EXPECT_EQ(camera->GetLobbyInfo(6).Position, engine::Vector3(0.f, 6.5f, -7.2f)) << "below every size: the default";
  EXPECT_EQ(camera->GetLobbyInfo(10).Position, engine::Vector3(0.f, 7.25f, -8.83f));
  EXPECT_EQ(camera->GetBattleInfo(13).EulerAngles, engine::Vector3(48.f, 0.f, 0.f));
  EXPECT_EQ(camera->GetBattleInfo(13).Distance, 10.56f);
  // The lineup preset goes by its place in the list and not by island size: 10 takes the tenth
  // entry, while 11 finds none and gets the separate lineup preset.
  EXPECT_EQ(camera->GetLineUpInfo(10).Position, engine::Vector3(0.f, 8.3f, -11.04f));
  EXPECT_EQ(camera->GetLineUpInfo(11).Position, engine::Vector3(0.f, 7.f, -7.99f)) << "beyond the list";
  EXPECT_EQ(camera->RelativePosition, engine::Vector3(0.f, 8.f, -8.f));
  EXPECT_EQ(camera->TransitionDuration, 0.6f);

  EXPECT_EQ(player->HexGridRow, 3);
  EXPECT_EQ(player->MoveDelta, 1.f);

  // DefaultGoods, UserName and SoundVolume differ from the class defaults "1:50,2:30", "User_123"
  // and 0.5, so these checks fail if the asset was not applied. UserID equals its default and
  // proves less.
  EXPECT_EQ(user->DefaultGoods, "101:100,102:30");
  EXPECT_EQ(user->UserName, "Captain");
  EXPECT_EQ(user->UserID, 1111117452);
  EXPECT_EQ(user->SoundVolume, 0.8f);
  EXPECT_EQ(user->LanguageType, EmLanguageType::En);

  EXPECT_TRUE(curve->BoxingSkillCurve.keys.empty());
}

TEST_F(SettingsLoadTest, LoadedOnceWhilePlaying) {
  resources.AddText("Settings/PlayerConfig", R"({"HexGridRow": 9})");
  PlayerConfig* first = PlayerConfig::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->HexGridRow, 9);
  EXPECT_EQ(first->HexGridCol, 5) << "a field the asset leaves out keeps the class default";
  EXPECT_EQ(first->MoveDelta, 1.f);
  // The new text must stay unseen: the next Instance call returns the object already loaded, with
  // HexGridRow still 9.
  resources.AddText("Settings/PlayerConfig", R"({"HexGridRow": 4})");
  EXPECT_EQ(PlayerConfig::Instance(), first);
  EXPECT_EQ(first->HexGridRow, 9);
}

TEST_F(SettingsLoadTest, AMissingAssetGivesNullAndTheNextUseTriesAgain) {
  EXPECT_EQ(UserDefaultConfig::Instance(), nullptr);
  EXPECT_TRUE(LoggedAtLeast(engine::LogLevel::Error));
  // A failed load is not remembered as a result. This second call fails as well, but once the text
  // is added the third one succeeds.
  EXPECT_EQ(UserDefaultConfig::Instance(), nullptr);
  // The enum is given by its name. DefaultGoods is left out and so keeps its class default.
  resources.AddText("Settings/UserDefaultConfig", R"({"level": 2, "LanguageType": "Cn"})");
  const UserDefaultConfig* user = UserDefaultConfig::Instance();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->level, 2);
  EXPECT_EQ(user->LanguageType, EmLanguageType::Cn);
  EXPECT_EQ(user->DefaultGoods, "1:50,2:30");
}

TEST_F(SettingsLoadTest, OutsidePlayEveryUseReadsTheAssetAnew) {
  // Has to be set before the first Instance call, which would otherwise keep its object for later
  // calls.
  engine::platform::Platform::InUse().application.isPlaying = false;
  resources.AddText("Settings/GameConfig", R"({"startLineUP": "2:1"})");
  GameConfig* first = GameConfig::Instance();
  ASSERT_NE(first, nullptr);
  resources.AddText("Settings/GameConfig", R"({"startLineUP": "3:1"})");
  GameConfig* second = GameConfig::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->startLineUP, "3:1");
  // Each call built an object of its own, so the first pointer still reads "2:1" after the second
  // load.
  EXPECT_EQ(first->startLineUP, "2:1") << "an earlier instance stays valid";
}

}  // namespace
