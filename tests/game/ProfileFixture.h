#pragma once
// A started player profile on the test engine's preference store, with the event bus and the
// analytics sender recorded: the ground the map grid, the task chain and the exploration stand on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/json/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfCondition.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfPlayerIsLandTerrain.h"
#include "game/config/ConfPlayerUpgrade.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfSeaArea.h"
#include "game/config/ConfTask.h"
#include "game/shell/AnalyticsUtil.h"
#include "game/shell/BIComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/shell/SceneEventBus.h"
#include "game/storage/UserComponent.h"

class ProfileFixture : public ::testing::Test {
 public:
  // Every table the fixture's users read, back to unloaded.
  static void ResetTables();

 protected:
  // The profile a new player gets: level 1 on map 1, experience level 1, 100 gold, 30 stamina.
  static constexpr const char* kUserDefaults = R"({
    "level": 1, "mapId": 1, "expLevel": 1, "DefaultGoods": "101:100,102:30", "UserName": "Captain",
    "UserID": 77, "Exp": 0, "SoundVolume": 1, "Vibration": false, "LanguageType": "En"
  })";

  void SetUp() override {
    resources.SetRoot(std::filesystem::temp_directory_path() / "hex-no-resources");
    ResetTables();
    resources.AddText("Settings/UserDefaultConfig", kUserDefaults);
    assets.AddText("ConfMap", "ID,UnlockExpLv,Size,Icon\n1,1,3,a\n2,5,3,b\n");
    assets.AddText("ConfExpLevel", "ID,Exp\n1,10\n2,20\n3,30\n");
  }
  void TearDown() override { ResetTables(); }


  // One start of the game over the engine's store: the previous run's client goes first.
  UserComponent& StartProfile() {
    if (client) engine::DestroyImmediate(*client);
    client = te.Create("GameClient");
    UserComponent& user = client->AddComponent<UserComponent>();
    user.Initialization();
    GameClient::SetUser(engine::MakeRef(user));
    BIComponent& bi = client->AddComponent<BIComponent>();
    bi.Initialization();
    GameClient::SetBI(engine::MakeRef(bi));
    Qarn::Framework::FireBaseBundles::Basic::AnalyticsUtil::SetEventSender(
        [this](const std::string& name, const std::string& params) {
          const engine::json::Json record = engine::json::Parse(params);
          analytics.push_back(name + " " + record.value("ext", std::string()));
        });
    return user;
  }
  UserComponent& User() { return *GameClient::User(); }
  LocalStorage::StorageUserInfo& UserInfo() { return *User().UserInfo; }

  // The scene's event bus; `record` (when set) hears every message a test listens to.
  SceneEventBus& OpenBus() {
    if (!EventBusObj::Instance()) {
      engine::Ref<engine::SceneObject> holder = te.Create("EventBus");
      EventBusObj& obj = holder->AddComponent<EventBusObj>();
      obj.MyEventBus = engine::MakeRef(holder->AddComponent<SceneEventBus>());
    }
    return *EventBusObj::Instance()->MyEventBus;
  }
  // Appends describe(message) to `published` for every message of class T.
  template <class T, class F>
  void Record(F describe) {
    OpenBus().Subscribe<T>(EventBus::EventHandler<T>::FromCallable(
        [this, describe](const T& message) { published.push_back(describe(message)); }));
  }

  // Changes of the store since the profile was opened.
  std::uint64_t Saves() const { return GameClient::User()->StorageComponent()->LocalVersion(); }

  engine::test::TestEngine te;
  engine::AssetStore& assets = te.Assets();
  engine::BuiltinResources& resources = te.Resources();
  engine::Ref<engine::SceneObject> client;
  // "name ext" of every analytics event sent.
  std::vector<std::string> analytics;
  std::vector<std::string> published;
};

inline void ProfileFixture::ResetTables() {
  CsvConfigeData::ConfMap::ResetForTests();
  CsvConfigeData::ConfExpLevel::ResetForTests();
  CsvConfigeData::ConfPlayerIsLandTerrain::ResetForTests();
  CsvConfigeData::ConfIsLandTerrain::ResetForTests();
  CsvConfigeData::ConfLevels::ResetForTests();
  CsvConfigeData::ConfGenRuleLineup::ResetForTests();
  ConfBatchTerrainRule::ResetForTests();
  CsvConfigeData::ConfTask::ResetForTests();
  CsvConfigeData::ConfCondition::ResetForTests();
  CsvConfigeData::ConfPlayerUpgrade::ResetForTests();
  CsvConfigeData::ConfSeaArea::ResetForTests();
  CsvConfigeData::ConfRes::ResetForTests();
}
