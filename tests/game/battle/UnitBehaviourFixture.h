/*
 * Builds a complete small battlefield in memory and lets a test put units on it and run a fight.
 * The text builders at the top produce animator and prefab JSON, which SetUp registers under
 * addresses made from a unit key (kind times 100 plus level) before it wires the client's
 * components, the map and the loader. A test then adds cells, calls Spawn for each unit and
 * BeginFight once they stand, and reads the outcome through StateOf, StatusOf and WalkLayer. Cells
 * should come first, because Spawn takes a unit's position from the tile. The unit tables, the
 * load queue, the hex grid and the time scale are static state, so TearDown puts them back.
 */
#pragma once
// A fight on in-memory assets: a started profile and barracks, unit tables and models of a few
// kinds (the "Attack" and "Skill1" clips with their events), the state machine component, a
// level module whose in-battle flag a test sets, a map controller with hex tiles placed as the
// island builder places them (neighbours 0.866 apart, floor height 0.5), pooled effects and
// projectiles, and the sound component.
// Kinds: 1 melee soldier (levels 1-3 differ in attack rhythm), 2 ranged soldier, 5 ranged
// soldier with fly-over keys, 8 hero (melee), 9 building.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/framework/FsmComponent.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/HeroViewHarald.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitStateAttack.h"
#include "game/battle/UnitStateBase.h"
#include "game/battle/UnitStateDead.h"
#include "game/battle/UnitStateIdle.h"
#include "game/battle/UnitStateRun.h"
#include "game/battle/UnitStateSettleFailed.h"
#include "game/battle/UnitStateSettleVictory.h"
#include "game/battle/UnitStateSkill.h"
#include "game/battle/UnitView.h"
#include "game/config/ConfSkillModel.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConfUnitOutside.h"
#include "game/config/PlayerConfig.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "game/shell/SoundComponent.h"
#include "tests/authoring/support/Printers.h"
#include "tests/game/barracks/BarracksFixture.h"

namespace unitbehaviour {

using EasyBattleSystem::BattleWorld;
using EasyBattleSystem::HeroViewHarald;
using EasyBattleSystem::UnitAgent;
using EasyBattleSystem::UnitView;
using EasyBattleSystem::Data::CreateParams;
using EasyBattleSystem::Proxy::UnitLoader;

// Gives tests a way to set the inherited isInBattle flag without running the level flow that
// normally decides it.
class TestLevelModule : public GameLevelModule {
 public:
  void SetInBattle(bool value) { isInBattle = value; }
};

// A unit model's animator: "Attack" (hit event at 0) and "Skill1" (the hero's charge sound at
// 0.1, "Casting" at 0.3) of the given lengths.
inline std::string UnitController(float attackClip, float skillClip) {
  // std::to_string writes a plain decimal such as 0.500000, which can be pasted into the JSON as a
  // number.
  const std::string attack = std::to_string(attackClip);
  const std::string skill = std::to_string(skillClip);
  return R"({
  "parameters": [{"name": "Idle"}, {"name": "Run"}, {"name": "Attack"}, {"name": "Victory"},
                 {"name": "Reset"}, {"name": "Skill1"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true},
            {"name": "Attack", "length": )" +
         attack + R"(, "events": [{"time": 0, "function": "AnimationCallBack", "string": "Attack"}]},
            {"name": "Skill1", "length": )" +
         skill + R"(, "events": [
                {"time": 0.1, "function": "AudioCallBack", "string": "SFX_Harald_Skill1_Charge"},
                {"time": 0.3, "function": "AnimationCallBack", "string": "Casting"}]},
            {"name": "Victory", "length": 1, "loop": true}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
             {"name": "Attack", "clip": "Attack", "exitTo": "Idle"}, {"name": "Skill1", "clip": "Skill1", "exitTo": "Idle"},
             {"name": "Victory", "clip": "Victory"}],
  "transitions": [{"from": "Any", "to": "Idle", "trigger": "Idle"}, {"from": "Any", "to": "Idle", "trigger": "Reset"},
                  {"from": "Any", "to": "Run", "trigger": "Run"}, {"from": "Any", "to": "Attack", "trigger": "Attack"},
                  {"from": "Any", "to": "Skill1", "trigger": "Skill1"}, {"from": "Any", "to": "Victory", "trigger": "Victory"}],
  "defaultState": "Idle"})";
}

// A unit model: the view class (or none) and UnitComponent on the root; the animator, its agent
// and the skin on "Body"; the bullet holder and the hero's skill holder under it.
inline std::string UnitPrefab(const std::string& name, const std::string& controller, const std::string& view) {
  // The trailing comma belongs to this fragment: with an empty view the component list starts
  // directly at UnitComponent and stays valid JSON.
  const std::string viewComponent =
      view.empty() ? "" : R"({"type": ")" + view + R"(", "fields": {"skillHolderNode": {"ref": "Body/Skill"}}},)";
  // References are paths below the root, so renaming Body, Holder or Skill means changing the
  // matching fields too. The materials list puts the friend's at index 0 and the enemy's at index
  // 1.
  return R"({"format": 1, "root": {"name": ")" + name + R"(",
    "components": [)" +
         viewComponent + R"({"type": "UnitComponent", "fields": {
      "animator": {"ref": "Body"}, "skinRenderer": {"ref": "Body"},
      "materials": [{"asset": "Mat_Friend"}, {"asset": "Mat_Enemy"}], "bulletHolderNode": {"ref": "Body/Holder"}}}],
    "children": [{"name": "Body", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": ")" +
         controller + R"("}}},
        {"type": "AnimationAgent"},
        {"type": "SkinnedMeshRenderer", "fields": {"sharedMaterials": [{"asset": "Mat_Friend"}]}}],
      "children": [{"name": "Holder", "transform": {"localPosition": [0, 0.8, 0.3]}},
                   {"name": "Skill", "transform": {"localPosition": [0, 1, 0.5]}}]}]}})";
}

// A pooled particle effect (or projectile) that plays for `duration` seconds.
inline std::string EffectPrefab(const std::string& name, const std::string& component, float duration = 5.f) {
  // The extra component is pasted in front of ParticleComponent, so it must be empty or end in a
  // comma, as the projectile's text in SetUp does.
  return R"({"format": 1, "root": {"name": ")" + name + R"(", "components": [)" + component +
         R"({"type": "ParticleComponent"}],
    "children": [{"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {
      "main": {"duration": )" +
         std::to_string(duration) +
         R"(, "loop": false, "startLifetime": 0.5, "maxParticles": 4, "playOnAwake": false},
      "emission": {"rateOverTime": 4}}}]}]}})";
}

class UnitBehaviourFixture : public BarracksFixture {
 protected:
  // Height of one floor: the top of floor 1 lies at 0.5 and that of floor 2 at 1.0.
  static constexpr float kTileHeight = 0.5f;

  void SetUp() override {
    BarracksFixture::SetUp();
    ResetBattleTables();
    UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
    HexGridManager::Init();
    startingArmy = kLineupHeader;
    // The asset store keeps the first text of an address: these rows win over the barracks'.
    assets.AddText("ConfUnitBasic",
                   "ID,Name,Type,AtkType,MoveSpeed,SelectRange,AtkRange,BodyX,BodyY,BodyZ,Occupation,AffectedNum,"
                   "TriggerAngle\n"
                   "1,Melee,0,1,1,3,1.2,1,1,1,1,1,0\n2,Ranged,0,2,1,5,2,1,1,1,2,1,0\n5,Flyer,0,2,1,5,3,1,1,1,2,1,0\n"
                   "8,Hero,2,1,1,3,1.2,1,1,1,1,1,0\n9,Tent,1,1,0,0,0,1,1,1,3,1,0\n");
    // Comes after the basic rows and the starting army, which have to be in place before the
    // barracks start.
    barracks = &Start();
    User().BarracksInfo->SetCurrentBarracksSoldierId(0);
    resources.AddText("Settings/PlayerConfig", R"({"MoveDelta": 1})");
    // Levels 2 and 3 of kind 1 have identical numbers here; they differ only in the length of
    // their attack clip below. The hero's is the one row with rage above 0.
    assets.AddText("ConfUnitGrowth",
                   "ID,Name,MaxHp,Atk,AtkSpeed,AtkCDTime,Rage,CombatAbility\n"
                   "101,Melee,1000,10,1,0,0,1\n102,Melee,1000,10,2,1,0,1\n103,Melee,1000,10,2,1,0,1\n"
                   "201,Ranged,1000,10,1,0,0,1\n502,Flyer,1000,10,1,0,0,1\n503,Flyer,1000,10,1,0,0,1\n"
                   "801,Hero,1000,25,1,0,100,1\n901,Tent,100000,0,1,1,0,1\n");
    assets.AddText("ConfUnitOutside",
                   "ID,DeathAwardCoinCount,CombatAbility,RewardExp\n101,1,1,1\n201,1,1,1\n"
                   "502,1,1,1\n503,1,1,1\n801,1,1,1\n901,1,1,1\n");
    for (const char* material : {"Mat_Friend", "Mat_Enemy"})
      assets.AddAsset(material, std::make_unique<engine::Material>(material));
    // Attack clip 0.5 s, but 0.3 s and 0.8 s for levels 2 and 3 of kind 1.
    Model(101, 0.5f);
    Model(102, 0.3f);
    Model(103, 0.8f);
    Model(201, 0.5f);
    Model(502, 0.5f);
    Model(503, 0.5f);
    // The hero is the one model with a view class in its prefab. The others pass an empty name, so
    // their root carries UnitComponent alone.
    Model(801, 0.5f, 1.f, "HeroViewHarald");
    Model(901, 0.5f);
    // Only the ranged kinds get a projectile, found by the unit key at the end of its address.
    for (const char* key : {"201", "502", "503"})
      assets.AddPrefab(std::string("UnitBullet_") + key,
                       EffectPrefab(std::string("UnitBullet_") + key, R"({"type": "UnitBulletItem"},)"));
    // Plain effects without an extra component, each playing for the default 5 seconds unless a
    // test moves time on.
    for (const char* name : {"Soldier_Die_B", "Soldier_Die_R", "BuildingDestruction", "Harald_Skill2_Spell",
                             "Harald_Skill1_Casting", "UnitBulletFlyOver_502", "UnitBulletFlyOver_503"})
      assets.AddPrefab(name, EffectPrefab(name, ""));

    fsm = &client->AddComponent<engine::FsmComponent>();
    GameClient::SetFsm(engine::MakeRef(*fsm));
    LevelComponent& level = client->AddComponent<LevelComponent>();
    auto module = std::make_unique<TestLevelModule>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The level
    // component owns the module from then on, so this pointer must not be used once the client is
    // gone.
    levelModule = module.get();
    level.SetLevelModule(std::move(module));
    GameClient::SetLevel(engine::MakeRef(level));
    SoundComponent& sound = client->AddComponent<SoundComponent>();
    sound.Initialization();
    GameClient::SetSound(engine::MakeRef(sound));

    auto root = te.Create("MapRoot");
    map = &root->AddComponent<GameMapController>();
    map->playerUnitsParent =
        engine::MakeRef(te.Create("PlayerUnits", engine::MakeRef(root->GetTransform()))->GetTransform());
    map->enemyUnitsParent =
        engine::MakeRef(te.Create("EnemyUnits", engine::MakeRef(root->GetTransform()))->GetTransform());
    // Handed over only after both unit parents are set, so the level module never holds a map that
    // lacks them.
    levelModule->SetMapMgr(engine::MakeRef(*map));
    loader.Init(20);
    loader.OnStart();
  }
  void TearDown() override {
    // The world goes first, while the grid and the tables its units worked with still exist.
    world.reset();
    // The queue is shared by all loaders. A request left over from this test would otherwise be
    // served in a later one.
    UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
    ResetBattleTables();
    // The scale is global, so a test that slowed or stopped time would carry that into the next
    // one.
    engine::Time::SetScale(1.f);
    BarracksFixture::TearDown();
  }
  static void ResetBattleTables() {
    CsvConfigeData::ConfUnitGrowth::ResetForTests();
    CsvConfigeData::ConfUnitOutside::ResetForTests();
    CsvConfigeData::ConfSkillModel::ResetForTests();
  }

  // The key names both assets: 801 gives Anim_801 and Unit_801, and the prefab finds its
  // controller by that first name.
  void Model(int key, float attackClip, float skillClip = 1.f, const std::string& view = "") {
    const std::string controller = "Anim_" + std::to_string(key);
    assets.AddAsset(controller,
                    engine::AnimatorController::FromText(UnitController(attackClip, skillClip), controller));
    assets.AddPrefab("Unit_" + std::to_string(key), UnitPrefab("Unit_" + std::to_string(key), controller, view));
  }

  // Where the island builder puts the top tile of a cell.
  static engine::Vector3 TilePosition(engine::Vector2Int cell, int floor = 1) {
    // A pointy hexagon of size 0.5 is 0.5 times the square root of 3, or 0.866, wide, which is the
    // distance between neighbours in a row.
    const Layout layout(Layout::pointy, 0.5f, Point(0, 0));
    return HexExtension::PlaneToWorld(HexExtension::HexToPixel(layout, cell), floor * kTileHeight);
  }
  // A tile view and path node at the cell.
  MapGridView& AddCell(engine::Vector2Int cell, int floor = 1) {
    // A cell needs both halves: the node is what path searches walk over, and the tile registered
    // with the map is where positions are read from.
    HexGridManager::AddHexNode(cell, floor, {}, 1);
    auto tile = te.Create("Tile" + std::to_string(cell.x) + "," + std::to_string(cell.y));
    tile->GetTransform().SetPosition(TilePosition(cell, floor));
    MapGridView& view = tile->AddComponent<MapGridView>();
    view.HexPos = cell;
    map->mapGridViews.Set(cell, engine::MakeRef(view));
    return view;
  }
  // Plain one-floor cells x = 0..width-1 on rows 0..rows-1.
  void Board(int width, int rows) {
    // Row by row: Board(3, 2) adds (0,0), (1,0), (2,0), then (0,1), (1,1), (2,1).
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < width; ++x) AddCell({x, y});
  }
  static int WalkLayer(engine::Vector2Int cell) {
    // A cell without a node gives -1, which cannot be mistaken for the layer of 1 that AddCell
    // sets.
    const HexPathNode* node = HexGridManager::GetHexNode(cell);
    return node ? node->walkLayer : -1;
  }

  BattleWorld& World() {
    // Created at the first call, so a test can lay out its cells before the world exists. Later
    // calls return the same one.
    if (!world) {
      world = std::make_unique<BattleWorld>();
      world->Initialize();
    }
    return *world;
  }

  // Spawns a unit on a cell (friends with `friendId`, enemies numbered by the world) and serves
  // the loader at once.
  UnitView& Spawn(int key, EmCampType camp, engine::Vector2Int cell, int friendId = 0) {
    // The entry may be missing or hold an empty reference. In both cases the position is computed
    // for floor 1, so a unit can also be placed on a cell that has no tile.
    const auto* tile = map->mapGridViews.Find(cell);
    const engine::Vector3 position = tile && *tile ? (*tile)->GetTransform().Position() : TilePosition(cell);
    // The key is split back into kind and level: 102 becomes 1 and 2. An enemy passes 0 as its id
    // because the world numbers it.
    World().GenOneUnit(CreateParams(camp == EmCampType::Friend ? friendId : 0, key / 100, key % 100, camp, cell,
                                    position, engine::Quaternion::Identity(), 0, {}));
    // Serves the model request right away, so the unit can be looked up below without stepping the
    // engine.
    loader.OnUpdate();
    // Read after the unit was generated: the counter then holds the id just given out. This works
    // because one call creates one unit.
    const int id = camp == EmCampType::Friend ? friendId : World().EnemyIdCounter;
    UnitView* view = World().GetUnitView(id);
    // Thrown and not asserted, because ASSERT needs a function returning void and there would be
    // no unit to return a reference to.
    if (!view) throw std::runtime_error("unit " + std::to_string(key) + " was not registered");
    return *view;
  }

  // The walk layers set, the units active, the level in battle.
  void BeginFight() {
    // The order matters to the units: the battle begins and the level reports being in battle
    // before OnStart activates them, so their first decisions already see both.
    World().OnBattleBegin();
    levelModule->SetInBattle(true);
    World().OnStart();
  }

  // The current state's class name, "" without machine.
  static std::string StateOf(const UnitView& view) {
    using namespace EasyBattleSystem;
    const engine::fsm::Fsm<UnitView>* machine = view.mFsm.Get();
    const auto* state = machine ? machine->CurrentState() : nullptr;
    if (!state) return "";
    // The first match wins, so a state class derived from another one in this chain has to be
    // tested before its base.
    if (dynamic_cast<const UnitStateIdle*>(state)) return "Idle";
    if (dynamic_cast<const UnitStateRun*>(state)) return "Run";
    if (dynamic_cast<const UnitStateAttack*>(state)) return "Attack";
    if (dynamic_cast<const UnitStateSkill*>(state)) return "Skill";
    if (dynamic_cast<const UnitStateDead*>(state)) return "Dead";
    if (dynamic_cast<const UnitStateSettleVictory*>(state)) return "SettleVictory";
    if (dynamic_cast<const UnitStateSettleFailed*>(state)) return "SettleFailed";
    // A machine in a state not listed here, as opposed to the empty text for no machine or no
    // current state.
    return "?";
  }
  // Expects a unit that still has its agent; the pointer is used unchecked.
  static EmAliveStatus StatusOf(const UnitView& view) { return view.Agent()->Status(); }

  // Null while the unit has no machine. Unlike StateOf it leaves that check to the caller.
  engine::fsm::Fsm<UnitView>* Machine(const UnitView& view) { return view.mFsm.Get(); }

  // This and the next three pointers own nothing. SetUp fills them, and what they point to does
  // not outlive the test.
  BarracksManager* barracks = nullptr;
  engine::FsmComponent* fsm = nullptr;
  TestLevelModule* levelModule = nullptr;
  GameMapController* map = nullptr;
  UnitLoader loader;
  // Empty until World() is first called. It is declared after the loader, so it is destroyed
  // before it even if TearDown did not run.
  std::unique_ptr<BattleWorld> world;
};

}  // namespace unitbehaviour
