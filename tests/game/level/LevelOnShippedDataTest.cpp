// A level of the shipped data through the level module and its five real managers: the lobby
// entry builds both islands and spawns both lineups, the battle begins with a bar per unit, and
// the level's end tears it down for the next lobby entry to build again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/framework/FsmComponent.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GamePlayerController.h"
#include "game/mapgrid/PlayerMapEditController.h"
#include "game/shell/AnalyticsUtil.h"
#include "game/shell/BIComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/events/EnemyTotalCombatAbility.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

// Plays one shipped level through the real level module twice in a row and compares what it
// builds. StartRun assembles the client, user, event bus, analytics, state machine and scene
// managers, initialises the level component and then subscribes to three bus messages. The test
// enters the lobby, waits for the queued units, begins and ends the battle, leaves the level and
// enters again. The messages and analytics vectors collect events in arrival order, so the
// comparisons pin the sequence as well as the values.
class ShippedLevelTest : public IslandFixture {
 protected:
  // A new player's run up to the level module's Initialization, with the scene's five managers.
  GameLevelModule& StartRun() {
    client = te.Create("GameClient");
    UserComponent& user = client->AddComponent<UserComponent>();
    user.Initialization();
    GameClient::SetUser(engine::MakeRef(user));
    auto busHolder = te.Create("EventBus");
    EventBusObj& busObj = busHolder->AddComponent<EventBusObj>();
    busObj.MyEventBus = engine::MakeRef(busHolder->AddComponent<SceneEventBus>());
    BIComponent& bi = client->AddComponent<BIComponent>();
    bi.Initialization();
    GameClient::SetBI(engine::MakeRef(bi));
    // Keeps the event name and ignores the second argument, so the expectations do not depend on
    // event parameters.
    Qarn::Framework::FireBaseBundles::Basic::AnalyticsUtil::SetEventSender(
        [this](const std::string& name, const std::string&) { analytics.push_back(name); });
    MapGridManager::Instance().Initialization();
    BarracksManager::Instance().Initialization();
    engine::FsmComponent& fsm = client->AddComponent<engine::FsmComponent>();
    GameClient::SetFsm(engine::MakeRef(fsm));

    Scene();  // "MapRoot/IslandRoot"
    // Must follow Scene(), which creates MapRoot; the three controllers below are parented to it,
    // while the map edit controller stands without a parent.
    const auto root = engine::MakeRef(engine::SceneObject::Find("MapRoot")->GetTransform());
    battle = engine::MakeRef(te.Create("BattleRoot", root)->AddComponent<GameBattleController>());
    te.Create("EnemyController", root)->AddComponent<GameEnemyController>();
    te.Create("PlayerController", root)->AddComponent<GamePlayerController>();
    te.Create("MapRootPlayerMapEditController")->AddComponent<PlayerMapEditController>();

    LevelComponent& level = client->AddComponent<LevelComponent>();
    GameClient::SetLevel(engine::MakeRef(level));
    level.Initialization();
    SceneEventBus& bus = *busObj.MyEventBus;
    // The three subscriptions share one vector, so their relative order can be checked. They are
    // made before StartRun returns, in time for the messages of OnEnterLobby.
    bus.Subscribe<StateEventLevelReady>(EventBus::EventHandler<StateEventLevelReady>::FromCallable(
        [this](const StateEventLevelReady&) { messages.push_back("LevelReady"); }));
    bus.Subscribe<EnemyTotalCombatAbility>(
        EventBus::EventHandler<EnemyTotalCombatAbility>::FromCallable([this](const EnemyTotalCombatAbility& m) {
          messages.push_back("Enemy " + std::to_string(m.totalCombatAbility));
        }));
    bus.Subscribe<PlayerTotalCombatAbility>(
        EventBus::EventHandler<PlayerTotalCombatAbility>::FromCallable([this](const PlayerTotalCombatAbility& m) {
          messages.push_back("Player " + std::to_string(m.totalCombatAbility));
        }));
    return *level.LevelModule();
  }
  // "camp id kind/level at (x,y)" of every unit of the battle world, in registration order.
  std::vector<std::string> Units() {
    std::vector<std::string> out;
    for (const auto& [id, ref] : battle->BattleWorld()->UnitsDic) {
      const auto& data = *ref->Agent()->Data();
      const engine::Vector2Int cell = ref->Agent()->GridPos();
      // A friend with id 5, kind 1016 and level 1 on cell (2,-3) becomes "friend 5 1016/1 at
      // (2,-3)".
      out.push_back(std::string(data.CampType() == EmCampType::Friend ? "friend " : "enemy ") + std::to_string(id) +
                    " " + std::to_string(data.BaseID()) + "/" + std::to_string(data.Lv()) + " at " + Text(cell));
    }
    return out;
  }
  // Waits for exact equality, so one unit too many also runs into the limit of 10 and returns
  // false. The world is fetched anew on each poll instead of being held across levels.
  bool AllServed(std::size_t count) {
    return te.StepUntil([this, count] { return battle->BattleWorld()->UnitsDic.Count() == count; }, 10);
  }

  engine::Ref<GameBattleController> battle;
  std::vector<std::string> messages;
  std::vector<std::string> analytics;
};

// The enemy controller spawns during LoadData, before the player controller prepares.
const std::vector<std::string> kLevelOneUnits = {
    "enemy 106 1/1 at (1,1)", "enemy 107 1/1 at (2,1)", "enemy 108 1/1 at (3,1)", "friend 1 1/1 at (1,-1)",
    "friend 2 8/1 at (2,-1)", "friend 3 1/1 at (3,-1)", "friend 4 2/1 at (2,-2)", "friend 5 1016/1 at (2,-3)"};

TEST_F(ShippedLevelTest, ALevelIsBuiltLeftAndBuiltAgain) {
  GameLevelModule& module = StartRun();
  ASSERT_EQ(module.currentLevelId(), 1);
  module.OnEnterLobby();
  EXPECT_EQ(messages, (std::vector<std::string>{"Enemy 30", "Player 80", "LevelReady"}));
  ASSERT_TRUE(AllServed(8)) << "the loader serves the queued units in the fixed steps";
  EXPECT_EQ(Units(), kLevelOneUnits);
  // A friend's cell must read 1000 and an enemy's 1. The node is dereferenced, so each unit has to
  // stand on a cell the level has laid.
  for (const auto& [id, ref] : battle->BattleWorld()->UnitsDic)
    EXPECT_EQ(HexGridManager::GetHexNode(ref->Agent()->GridPos())->walkLayer,
              ref->Agent()->Data()->CampType() == EmCampType::Friend ? 1000 : 1)
        << "unit " << id << ": friends take their cells when they are asked for";

  module.BattleBegin();
  // One bar for each of the three enemies and five friends.
  EXPECT_EQ(battle->unitHpInfos.size(), 8u);
  // The sender was installed early in StartRun, so this also shows that neither the set-up nor the
  // lobby entry sent an event.
  EXPECT_EQ(analytics, std::vector<std::string>{"EnterLevel"});
  module.BattleEnd(false, true);
  // The bars go with BattleEnd; units and terrain are checked after LevelEnd and one more step.
  EXPECT_TRUE(battle->unitHpInfos.empty());
  module.LevelEnd();
  te.Step();
  EXPECT_TRUE(battle->BattleWorld()->UnitsDic.Empty());
  EXPECT_TRUE(mapMgr->mapGridViews.empty()) << "the terrain is gone";

  // Without this the second entry would be compared against six messages instead of three.
  messages.clear();
  module.OnEnterLobby();
  EXPECT_EQ(messages, (std::vector<std::string>{"Enemy 30", "Player 80", "LevelReady"}));
  ASSERT_TRUE(AllServed(8));
  // The whole list must match again, including the enemy ids 106 to 108, so ids must not carry on
  // counting from the first round.
  EXPECT_EQ(Units(), kLevelOneUnits) << "the new world numbers its enemies from the same last id";
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace leveltest
