#pragma once
// A battle's ground on in-memory assets: a started profile with its barracks, unit tables and
// unit models of a few kinds, the state machine component, a level module whose in-battle flag a
// test sets, a map controller with the tiles and path nodes a test lays out, and the event bus.
// Kinds: 1 "A" soldier (melee), 2 "B" soldier (ranged), 3 "C" soldier, 8 "Hero" hero, 9 "Tent"
// building.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/framework/FsmComponent.h"
#include "engine/render/Material.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConfUnitOutside.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "tests/game/barracks/BarracksFixture.h"

namespace battletest {

using EasyBattleSystem::BattleWorld;
using EasyBattleSystem::UnitAgent;
using EasyBattleSystem::UnitView;
using EasyBattleSystem::Data::CreateParams;
using EasyBattleSystem::Proxy::UnitLoader;

// A level module whose battle flag the test sets.
class TestLevelModule : public GameLevelModule {
 public:
  void SetInBattle(bool value) { isInBattle = value; }
};

// The unit models' animator: a trigger per animation, an attack clip with its hit frame.
inline constexpr const char* kUnitController = R"({
  "parameters": [{"name": "Idle"}, {"name": "Run"}, {"name": "Attack"}, {"name": "Victory"},
                 {"name": "Reset"}, {"name": "Skill1"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true},
            {"name": "Attack", "length": 0.6, "events": [{"time": 0.3, "function": "AnimationCallBack", "string": "Attack"}]},
            {"name": "Victory", "length": 1, "loop": true}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
             {"name": "Attack", "clip": "Attack", "exitTo": "Idle"}, {"name": "Victory", "clip": "Victory"}],
  "transitions": [{"from": "Any", "to": "Idle", "trigger": "Idle"}, {"from": "Any", "to": "Idle", "trigger": "Reset"},
                  {"from": "Any", "to": "Run", "trigger": "Run"}, {"from": "Any", "to": "Attack", "trigger": "Attack"},
                  {"from": "Any", "to": "Victory", "trigger": "Victory"}],
  "defaultState": "Idle"})";

// A unit model: UnitComponent on the root, the animator with its agent and the skin on "Body".
inline std::string UnitPrefab(const std::string& name, const std::string& materials) {
  return R"({"format": 1, "root": {"name": ")" + name + R"(",
    "components": [{"type": "UnitComponent", "fields": {
      "animator": {"ref": "Body"}, "skinRenderer": {"ref": "Body"}, "materials": )" +
         materials + R"(,
      "bulletHolderNode": {"ref": "Body/Holder"}}}],
    "children": [{"name": "Body", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "TestUnitAnimator"}}},
        {"type": "AnimationAgent"},
        {"type": "SkinnedMeshRenderer", "fields": {"sharedMaterials": [{"asset": "Mat_Template"}]}}],
      "children": [{"name": "Holder", "transform": {"localPosition": [0, 0.8, 0.3]}}]}]}})";
}

class BattleFixture : public BarracksFixture {
 protected:
  void SetUp() override {
    BarracksFixture::SetUp();
    ResetBattleTables();
    UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
    barracks = &Start();
    // Enemies are numbered from 101 unless a test says otherwise.
    User().BarracksInfo->SetCurrentBarracksSoldierId(0);
    assets.AddText("ConfUnitGrowth",
                   "ID,Name,MaxHp,Atk,AtkSpeed,AtkCDTime,Rage,CombatAbility\n"
                   "101,A,100,20,1,1,0,1\n102,A,200,40,1,1,0,1\n201,B,80,15,1,1,0,1\n301,C,50,5,1,0,0,1\n"
                   "801,Hero,30,25,1,1,40,1\n901,Tent,500,0,1,1,0,1\n");
    assets.AddText("ConfUnitOutside",
                   "ID,DeathAwardCoinCount,CombatAbility,RewardExp\n101,3,1,1\n102,7,1,1\n801,11,1,1\n901,0,1,1\n");
    assets.AddAsset("TestUnitAnimator", engine::AnimatorController::FromText(kUnitController, "TestUnitAnimator"));
    for (const char* material : {"Mat_Friend", "Mat_Enemy", "Mat_Template"})
      assets.AddAsset(material, std::make_unique<engine::Material>(material));
    const std::string both = R"([{"asset": "Mat_Friend"}, {"asset": "Mat_Enemy"}])";
    for (const char* key : {"101", "102", "201", "801", "901"})
      assets.AddPrefab(std::string("Unit_") + key, UnitPrefab(std::string("Unit_") + key, both));
    // Kind 3 has a single material.
    assets.AddPrefab("Unit_301", UnitPrefab("Unit_301", R"([{"asset": "Mat_Friend"}])"));

    fsm = &client->AddComponent<engine::FsmComponent>();
    GameClient::SetFsm(engine::MakeRef(*fsm));
    LevelComponent& level = client->AddComponent<LevelComponent>();
    auto module = std::make_unique<TestLevelModule>();
    levelModule = module.get();
    level.SetLevelModule(std::move(module));
    GameClient::SetLevel(engine::MakeRef(level));

    auto root = te.Create("MapRoot");
    map = &root->AddComponent<GameMapController>();
    map->playerUnitsParent =
        engine::MakeRef(te.Create("PlayerUnits", engine::MakeRef(root->GetTransform()))->GetTransform());
    map->enemyUnitsParent =
        engine::MakeRef(te.Create("EnemyUnits", engine::MakeRef(root->GetTransform()))->GetTransform());
    levelModule->SetMapMgr(engine::MakeRef(*map));
  }
  void TearDown() override {
    world.reset();
    UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
    ResetBattleTables();
    BarracksFixture::TearDown();
  }
  static void ResetBattleTables() {
    CsvConfigeData::ConfUnitGrowth::ResetForTests();
    CsvConfigeData::ConfUnitOutside::ResetForTests();
  }

  // A tile and path node at cell (x, y): world position (x, floor * 0.5, -y).
  MapGridView& AddCell(int x, int y, int floor = 1, std::vector<int> stairs = {}, bool shown = true) {
    HexGridManager::AddHexNode({x, y}, floor, stairs, 1);
    auto tile = te.Create("Tile" + std::to_string(x) + "," + std::to_string(y));
    tile->GetTransform().SetPosition({static_cast<float>(x), floor * 0.5f, static_cast<float>(-y)});
    MapGridView& view = tile->AddComponent<MapGridView>();
    view.HexPos = {x, y};
    map->mapGridViews.Set({x, y}, engine::MakeRef(view));
    if (!shown) tile->SetActive(false);
    return view;
  }
  static int WalkLayer(engine::Vector2Int cell) {
    const HexPathNode* node = HexGridManager::GetHexNode(cell);
    return node ? node->walkLayer : -1;
  }

  BattleWorld& World() {
    if (!world) {
      world = std::make_unique<BattleWorld>();
      world->Initialize();
    }
    return *world;
  }

  // A request as the controllers make them: friends with their id, enemies with 0.
  static CreateParams Request(int uniqueId, int baseId, int lv, EmCampType camp, engine::Vector2Int cell,
                              engine::Vector3 position = {}) {
    return CreateParams(uniqueId, baseId, lv, camp, cell, position, engine::Quaternion::Identity(), 0, {});
  }

  // Registers a unit at once, as the loader would serve it; null when it could not be.
  UnitView* Spawn(int uniqueId, int baseId, EmCampType camp, engine::Vector2Int cell = {0, 0},
                  engine::Vector3 position = {}, int lv = 1) {
    const CreateParams info = Request(uniqueId, baseId, lv, camp, cell, position);
    engine::Ref<UnitComponent> model =
        MonoReferencePoolManager::Instance().Acquire<UnitComponent>(UnitLoader::ModelAddress(baseId, lv));
    if (!model) return nullptr;
    World().OnUnitLoaded(*model, info);
    return model->GetComponent<UnitView>().Get();
  }

  // What the unit's Dead state does (built with the state machine): status Dead, the view
  // cleared, the model back to its pool. Skipped when a state already did it.
  static void DieLikeTheDeadState(UnitView& view) {
    view.onUnitDie.Add(engine::Delegate<void()>::FromCallable([&view] {
      if (!view.Agent() || view.Agent()->IsDead()) return;
      view.Agent()->ChangeUnitStatus(EmAliveStatus::Dead);
      view.Clear();
      view.ModelComponent()->Recycle();
    }));
  }

  BarracksManager* barracks = nullptr;
  engine::FsmComponent* fsm = nullptr;
  TestLevelModule* levelModule = nullptr;
  GameMapController* map = nullptr;
  std::unique_ptr<BattleWorld> world;
};

}  // namespace battletest
