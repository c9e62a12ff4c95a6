// One frame of the lineup editor's drag handling with a unit held over an 11-column island (the
// unit follows the pointer, the target cell is marked, the preview and the card point are
// published, no other lined-up unit is equal so the hint scan runs every frame), against one
// raycast of the same pointer ray against the same colliders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "engine/camera/Camera.h"
#include "engine/framework/FsmComponent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/DragManager.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "game/shell/SceneEventBus.h"
#include "game/storage/UserComponent.h"

namespace {

// Builds a playable lineup scene, picks a unit up with scripted input and times
// DragManager::DragUnit while it is held. Fixture does the set-up in its constructor, where the
// order matters: the level module exists before the map is attached to it, the cells before units
// are placed on them, and the cameras before the pointer is aimed at a cell. Hold then leaves the
// drag active and keeps the ray and mask that the raycast loops use. Much of the state sits in
// statics and singletons such as GameClient, DragManager and HexGridManager, so the destructor
// detaches what would otherwise point into a finished Fixture.
constexpr int kColumns = 11;
constexpr int kPlayerRows = 4;
constexpr int kEnemyRows = 6;
// Goes into the name of the terrain table and into the rows of both rule tables, so the three stay
// in step when it changes.
constexpr int kTerrain = 92;

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  o.frameDelta = 0.1f;
  return o;
}

struct Fixture {
  Fixture() : te(Shipped()) {
    // A static local runs the registration once per process, although every benchmark run builds a
    // new Fixture and the type registry is shared by them.
    static const bool registered = [] {
      engine::TypeRegistry& r = engine::TypeRegistry::Instance();
      engine::RegisterEngineTypes(r);
      Com::Qarn::AppBase::RegisterBaseLibTypes(r);
      RegisterGameTypes(r);
      return true;
    }();
    (void)registered;
    te.Assets().Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles");
    EnemyTables();
    Profile();
    Islands();
    Army();
    Cameras();
    Hold();
  }
  ~Fixture() {
    // The source lambda captures this Fixture, so it is cleared before the world goes. OnDestroy
    // then runs while the engine and its objects still exist, since the members are destroyed
    // after this body.
    DragManager::SetBattleWorldSource({});
    world->OnDestroy();
    HexGridManager::UnInit();
  }

  // Writes the tables as CSV text. The terrain table has the header ID,Col1 to Col11 and six rows,
  // the first starting "1,1;0;,1;0;", with one such cell for each column.
  void EnemyTables() {
    std::string table = "ID";
    for (int c = 1; c <= kColumns; ++c) table.append(",Col").append(std::to_string(c));
    table += "\n";
    for (int row = 0; row < kEnemyRows; ++row) {
      table += std::to_string(row + 1);
      for (int x = 0; x < kColumns; ++x) table.append(",1;0;");
      table += "\n";
    }
    te.Assets().AddText("ConfIsLandTerrain" + std::to_string(kTerrain), table);
    const std::string id = std::to_string(kTerrain);
    te.Resources().AddText(
        "ConfGenRuleLineup",
        "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n1," + id + ",1,,,,\n");
    // The 6, 11 and 66 here are kEnemyRows, kColumns and their product written out, so they have
    // to be changed along with the constants.
    te.Resources().AddText("ConfBatchTerrainRule",
                           "ID,Row,Column,island,DecorationCount,CellCount\n" + id + ",6,11,,0,66\n");
  }

  // Puts the user, state machine and level components on one object and registers them with
  // GameClient, through which the later steps reach them.
  void Profile() {
    client = te.Create("GameClient");
    UserComponent& user = client->AddComponent<UserComponent>();
    user.Initialization();
    GameClient::SetUser(engine::MakeRef(user));
    GameClient::SetFsm(engine::MakeRef(client->AddComponent<engine::FsmComponent>()));
    MapGridManager::Instance().Initialization();
    MapGridManager::MapLineup island;
    // Player cells lie at negative y: row 0 gives y = -1 and row 3 gives y = -4, which makes 4 x
    // 11 = 44 cells. Army, Cameras and Hold pick their cells from this range.
    for (int row = 0; row < kPlayerRows; ++row)
      for (int x = 0; x < kColumns; ++x)
        island.emplace_back(1, std::vector<int>{}, engine::Vector2Int{x, -1 - row}, std::string());
    MapGridManager::Instance().UpdateMapLineup(1, island);
    LevelComponent& level = client->AddComponent<LevelComponent>();
    // Islands calls LevelModule()->SetMapMgr, so the module has to be in place by then.
    level.SetLevelModule(std::make_unique<GameLevelModule>());
    GameClient::SetLevel(engine::MakeRef(level));
    engine::Ref<engine::SceneObject> bus = te.Create("EventBus");
    bus->AddComponent<EventBusObj>().MyEventBus = engine::MakeRef(bus->AddComponent<SceneEventBus>());
  }

  void Islands() {
    auto root = te.Create("IslandRoot");
    auto enemy = te.Create("EnemyIsland", engine::MakeRef(root->GetTransform()));
    auto enemyUnits = te.Create("EnemyUnits", engine::MakeRef(enemy->GetTransform()));
    auto group = te.Create("PlayerGroup", engine::MakeRef(root->GetTransform()));
    auto player = te.Create("PlayerIsland", engine::MakeRef(group->GetTransform()));
    auto playerUnits = te.Create("PlayerUnits", engine::MakeRef(player->GetTransform()));
    // The scene object owns the controller; map is a plain pointer to it. The four parents are set
    // and the controller is handed to the level module before its data is loaded and the grid
    // prepared.
    map = &root->AddComponent<GameMapController>();
    map->hexGridParentTran = engine::MakeRef(enemy->GetTransform());
    map->enemyUnitsParent = engine::MakeRef(enemyUnits->GetTransform());
    map->playerHexParent = engine::MakeRef(player->GetTransform());
    map->playerUnitsParent = engine::MakeRef(playerUnits->GetTransform());
    GameClient::Level()->LevelModule()->SetMapMgr(engine::MakeRef(*map));
    map->OnLevelInit();
    map->LoadData();
    map->Prepare({});
    water = te.Create("Water");
    water->SetLayer(engine::Layers::FromName("Water"));
    water->GetTransform().SetPosition({0, -1, 0});
    // A slab 60 wide, 60 deep and 0.2 high at y = -1, which gives the scene one large collider on
    // the Water layer besides the islands.
    water->AddComponent<engine::BoxCollider>().size = {60, 0.2f, 60};
  }

  // Eight units of eight kinds and levels along the first row; the first is dragged.
  void Army() {
    // The barracks singleton outlives a Fixture, so it is reset, and the units present after
    // Initialization are removed to leave the eight added below.
    BarracksManager::ResetInstanceForTesting();
    BarracksManager& barracks = BarracksManager::Instance();
    barracks.Initialization();
    for (const auto& unit : barracks.GetAllUnits()) barracks.RemoveBarracksUnit(unit->UniqueID);
    world = std::make_unique<EasyBattleSystem::BattleWorld>();
    world->Initialize();
    // The lambda reads the member at each call, so DragManager gets whatever world this Fixture
    // holds at that moment.
    DragManager::SetBattleWorldSource([this] { return world.get(); });
    const int kinds[] = {1, 2, 3, 4, 6, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
      // Kinds repeat from index 5 on, and the level changes there to keep the pairs distinct: unit
      // 0 is kind 1 at level 1, unit 5 is kind 1 at level 2. A repeated pair would give the hint
      // scan a match and change what is timed.
      const int lv = i < 5 ? 1 : 2;
      const engine::Vector2Int cell{i, -1};
      // The same id names the unit in the barracks, in the lineup and in the battle world, which
      // ties the model on the cell to its barracks entry.
      const int id = barracks.AddBarracksUnit(kinds[i], lv);
      barracks.LineUpUnitRefreshData(id, cell);
      const std::string address = EasyBattleSystem::Proxy::UnitLoader::ModelAddress(kinds[i], lv);
      // An address the assets already contain keeps its prefab; otherwise a bare one with a
      // UnitComponent and one child is added, so that the Acquire below has something to build.
      if (!te.Assets().Contains(address))
        te.Assets().AddPrefab(address,
                              R"({"format": 1, "root": {"name": ")" + address +
                                  R"(", "components": [{"type": "UnitComponent"}], "children": [{"name": "Body"}]}})");
      engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(address);
      const engine::Vector3 at = HexGridManager::GetHexGridObj(cell)->GetTransform().Position();
      world->OnUnitLoaded(*model, EasyBattleSystem::Data::CreateParams(id, kinds[i], lv, EmCampType::Friend, cell, at,
                                                                       engine::Quaternion::Identity(), 0, {}));
      // The unit now stands on this cell, so the cell is switched to the unwalkable layer.
      HexGridManager::SetGridIsReachable(cell, ConstUtils::HexGrid_UnWalkLayer);
    }
  }

  void Cameras() {
    engine::Ref<engine::SceneObject> touch = te.Create("TouchCamera");
    engine::Camera& main = touch->AddComponent<engine::Camera>();
    main.isMain = true;
    const engine::Vector3 centre = HexGridManager::GetHexGridObj({5, -2})->GetTransform().Position();
    // Nine up and nine back with a 45 degree tilt aims the camera straight at cell (5, -2), the
    // middle column of 0 to 10.
    touch->GetTransform().SetPositionAndRotation(centre + engine::Vector3{0, 9, -9},
                                                 engine::Quaternion::Euler(45, 0, 0));
    engine::Ref<engine::SceneObject> ui = te.Create("UICamera");
    // Placed 500 units up, far from the islands that the main camera looks at.
    ui->GetTransform().SetPosition({0, 500, 0});
    engine::Camera& uiCamera = ui->AddComponent<engine::Camera>();
    CameraComponent& cameras = client->AddComponent<CameraComponent>();
    cameras.SetMainCamera(engine::MakeRef(main));
    cameras.SetUICamara(engine::MakeRef(uiCamera));
    GameClient::SetCamera(engine::MakeRef(cameras));
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("UIRoot", {}, true);
    engine::ui::Canvas& canvas = root->AddComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::Camera;
    canvas.worldCamera = engine::MakeRef(uiCamera);
    engine::Ref<engine::SceneObject> strip =
        engine::SceneObject::Create("CardStrip", engine::MakeRef(root->GetTransform()), true);
    engine::Ref<engine::ui::RectTransform> rect = strip->GetComponent<engine::ui::RectTransform>();
    // Both anchors have x = 1 and y runs from 0 to 1, so the strip follows the right edge at full
    // height. With a centred pivot, a width of 200 shifted by -100 ends exactly at that edge.
    rect->SetAnchorMin({1, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({200, 0});
    rect->SetAnchoredPosition({-100, 0});
    DragManager::drayScope = rect;
    camera = engine::MakeRef(main);
  }

  // The first unit picked up and held over cell (3, -3).
  void Hold() {
    // Turns a cell's world position into a screen point, which needs a camera; this is why Hold
    // comes last in the constructor.
    const auto screen = [](engine::Vector2Int cell) {
      return *engine::input::ScriptedInput::ScreenPointOf(
          HexGridManager::GetHexGridObj(cell)->GetTransform().Position());
    };
    // Cell (0, -1) is where Army put its first unit, so the press lands on that one.
    const int finger = te.Input().Press(screen({0, -1}));
    pointer = screen({3, -3});
    te.Input().Move(finger, pointer, 1);
    te.Step(1);
    // DragUnit and engine steps alternate so that the press and the move are seen in successive
    // frames, as in play. The further call after the loop handles the last stepped frame.
    for (int frame = 0; frame < 5; ++frame) {
      DragManager::DragUnit();
      te.Step(1);
    }
    DragManager::DragUnit();
    // Without a unit in hand the loops would time an idle DragUnit and give a meaningless ratio,
    // so the set-up stops here instead.
    if (!DragManager::isDragging) throw std::logic_error("the unit is not dragged");
    // Taken from the final pointer position, so the raycast loops use the ray and the layers of
    // the held unit.
    ray = camera->ScreenToRay(pointer);
    mask = DragManager::layersToDetect();
  }

  // Declared first and therefore destroyed last, after the world and the references to its
  // objects.
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> client;
  engine::Ref<engine::SceneObject> water;
  GameMapController* map = nullptr;
  std::unique_ptr<EasyBattleSystem::BattleWorld> world;
  engine::Ref<engine::Camera> camera;
  engine::Vector2 pointer;
  engine::Ray ray;
  int mask = 0;
};

void BM_DragUnitFrame(benchmark::State& state) {
  Fixture f;
  // The engine is not stepped inside the loop, so each call sees the same input frame with the
  // pointer at rest over the target cell.
  for (auto _ : state) DragManager::DragUnit();
  // Reads 1 if the unit was still held when the loop ended; 0 means that some of the calls timed
  // no drag.
  state.counters["dragging"] = DragManager::isDragging ? 1 : 0;
}
BENCHMARK(BM_DragUnitFrame)->Unit(benchmark::kMicrosecond);

void BM_OneRaycast(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast(f.ray, DragManager::RayLength, f.mask));
}
BENCHMARK(BM_OneRaycast)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that the machine's load falls on both alike; the
// counters give the mean of each and their ratio.
void BM_DragFrameOverRaycastRatio(benchmark::State& state) {
  Fixture f;
  using Clock = std::chrono::steady_clock;
  // Each pair of clock reads spans 64 calls, which keeps the cost of reading the clock small
  // beside the work measured.
  constexpr int kBatch = 64;
  double drag = 0, cast = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) DragManager::DragUnit();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i)
      benchmark::DoNotOptimize(engine::Physics::Raycast(f.ray, DragManager::RayLength, f.mask));
    const auto t2 = Clock::now();
    drag += std::chrono::duration<double, std::micro>(t1 - t0).count();
    cast += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  // Calls made on each side: 100 iterations give 6,400, and the summed microseconds are divided by
  // that. The ratio needs no such division because both sides made equally many calls.
  const double n = static_cast<double>(state.iterations()) * kBatch;
  state.counters["drag_us"] = drag / n;
  state.counters["raycast_us"] = cast / n;
  state.counters["ratio"] = cast > 0 ? drag / cast : 0;
}
// The time reported for one iteration covers 64 drags and 64 raycasts together; the cost per call
// is in the counters.
BENCHMARK(BM_DragFrameOverRaycastRatio)->Unit(benchmark::kMillisecond);

}  // namespace

