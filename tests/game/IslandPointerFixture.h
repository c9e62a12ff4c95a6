#pragma once
// A small island played with a scripted pointer, in frames of 0.1 s. On the shipped tiles and
// tables: a started profile (level 1, map 1) with the barracks, the analytics sender recorded,
// the audio manager, the state-machine component and the event bus; both islands of a level built
// by the map controller; a battle world (installed as the drag manager's) whose friendly units
// follow the lineup at once, as the player controller has them do; the main camera above the
// player's island; a UI camera with a camera-mode canvas holding a card strip along the right edge
// of the screen; a water plane under the islands. Pointer helpers press, move and release over a
// cell, the water, the sky or the strip; `published` collects what a test records from the bus.
//
//   Island({PlayerCell(0, -1), PlayerCell(1, -1)});
//   UnitView& a = LineUp(1, 1, {0, -1});
//   PollDrag(DragPoller::Mode::Editor);
//   const int finger = Press(Cell(0, -1));   // plays from the next Step()
//   te.Step(5);                               // 0.35 s held: picked up
//   Move(finger, Cell(1, -1)); Release(finger, 1); te.Step(2);

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/camera/Camera.h"
#include "engine/framework/FsmComponent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/DragManager.h"
#include "game/barracks/UnitUpgradesManager.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridManager.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/shell/AnalyticsUtil.h"
#include "game/shell/BIComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/BarracksEvent.h"
#include "game/shell/events/CardToUnitModelEvent.h"
#include "game/shell/events/ClearProvisionalDataEvent.h"
#include "game/shell/events/DrayCardLineupEvent.h"
#include "game/shell/events/DrayUnitDisableBtnEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/LongClickUnitCreateCardEvent.h"
#include "game/shell/events/MergeCardEvent.h"
#include "game/shell/events/RefreshArrowJumpEvent.h"
#include "game/shell/events/UnitLineDownEvent.h"
#include "game/shell/events/UnitTransformEvent.h"
#include "game/shell/events/UpdateDrayCardPointEvent.h"
#include "game/shell/events/UpdateUnitModelPointEvent.h"
#include "tests/game/level/IslandFixture.h"

namespace islandtest {

using EasyBattleSystem::BattleWorld;
using EasyBattleSystem::UnitView;
using leveltest::PlayerCell;

// Seconds per frame.
inline constexpr float kFrame = 0.1f;

// Player island: two rows of three cells, the middle one of the second row a forest.
//   (0,-1) (1,-1) (2,-1)
//   (0,-2) (1,-2)F (2,-2)
inline std::vector<UserUnitGridData> SmallIsland() {
  return {PlayerCell(0, -1),
          PlayerCell(1, -1),
          PlayerCell(2, -1),
          PlayerCell(0, -2),
          PlayerCell(1, -2, 1, {}, std::string("Forest_green")),
          PlayerCell(2, -2)};
}

// Polls the drag manager in Update, as the game states do.
class DragPoller : public engine::Behaviour {
 public:
  enum class Mode { Off, Editor, Lobby };
  Mode mode = Mode::Off;

 protected:
  void Update() override {
    if (mode == Mode::Editor) DragManager::DragUnit();
    if (mode == Mode::Lobby) DragManager::DragUnitLobby();
  }
};

class IslandPointerFixture : public leveltest::IslandFixture {
 public:
  // The enemy island of every test unless it gives its own: one row of five plain cells.
  static inline const std::vector<std::string> kEnemyRow = {"1;0;,1;0;,1;0;,1;0;,1;0;"};
  // Width of the card strip along the right edge of the screen, in canvas units.
  static constexpr float kStripWidth = 300.f;

 protected:
  IslandPointerFixture() : IslandFixture(leveltest::ShippedAssets(kFrame)) {}

 public:
  void TearDown() override {
    DragManager::SetBattleWorldSource({});
    if (world) world->OnDestroy();
    world.reset();
    IslandFixture::TearDown();
  }

  // ---- The scene.

  // Builds both islands and everything around them; once per test.
  GameMapController& Island(std::vector<UserUnitGridData> player, const std::vector<std::string>& enemyRows = kEnemyRow,
                            int columns = 5) {
    GameMapController& map = Build(std::move(player), enemyRows, columns);
    Ground();
    return map;
  }

  void Ground() {
    engine::Ref<engine::SceneObject> busObject = te.Create("EventBus");
    EventBusObj& holder = busObject->AddComponent<EventBusObj>();
    holder.MyEventBus = engine::MakeRef(busObject->AddComponent<SceneEventBus>());

    BIComponent& bi = client->AddComponent<BIComponent>();
    bi.Initialization();
    GameClient::SetBI(engine::MakeRef(bi));
    Qarn::Framework::FireBaseBundles::Basic::AnalyticsUtil::SetEventSender(
        [this](const std::string& name, const std::string& params) {
          const engine::json::Json record = engine::json::Parse(params);
          analytics.push_back(name + " " + record.value("ext", std::string()));
        });
    GameClient::SetFsm(engine::MakeRef(client->AddComponent<engine::FsmComponent>()));
    GameClient::Level()->LevelModule()->Initialization();

    audio = engine::MakeRef(te.Create("Audio")->AddComponent<MusicMannager>());
    audio->Init();

    BarracksManager::ResetInstanceForTesting();
    BarracksManager& barracks = BarracksManager::Instance();
    barracks.Initialization();
    // Every test lines up its own army.
    for (const BarracksManager::UnitRecord& unit : barracks.GetAllUnits()) barracks.RemoveBarracksUnit(unit->UniqueID);

    world = std::make_unique<BattleWorld>();
    world->Initialize();
    DragManager::SetBattleWorldSource([this] { return world.get(); });
    FollowLineup();

    Cameras();
    Water();
    poller = engine::MakeRef(te.Create("DragPoller")->AddComponent<DragPoller>());
  }

  // Polls in that mode from the next frame; the editor's card strip is the drag manager's strip
  // while the editor is polled, as the lineup editor stores it when it opens.
  void PollDrag(DragPoller::Mode mode) {
    poller->mode = mode;
    DragManager::drayScope = mode == DragPoller::Mode::Editor ? strip : engine::Ref<engine::ui::RectTransform>();
  }

  // The camera component's two cameras; the main one 8 above and 8 before the player's island,
  // looking down at 45 degrees. The UI camera is far away and sees only its canvas.
  void Cameras() {
    engine::Vector3 centre{};
    int n = 0;
    for (const auto& [cell, view] : mapMgr->mapGridViews) {
      if (!view || view->CampType != EmCampType::Friend) continue;
      centre = centre + view->GetTransform().Position();
      ++n;
    }
    if (n > 0) centre = centre * (1.f / static_cast<float>(n));
    islandCentre = centre;

    engine::Ref<engine::SceneObject> touch = te.Create("TouchCamera");
    mainCamera = engine::MakeRef(touch->AddComponent<engine::Camera>());
    mainCamera->isMain = true;
    touch->GetTransform().SetPositionAndRotation(centre + engine::Vector3{0, 8, -8},
                                                 engine::Quaternion::Euler(45, 0, 0));

    engine::Ref<engine::SceneObject> ui = te.Create("UICamera");
    ui->GetTransform().SetPosition({0, 500, 0});
    uiCamera = engine::MakeRef(ui->AddComponent<engine::Camera>());

    CameraComponent& cameras = client->AddComponent<CameraComponent>();
    cameras.SetMainCamera(mainCamera);
    cameras.SetUICamara(uiCamera);
    GameClient::SetCamera(engine::MakeRef(cameras));

    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("UIRoot", {}, true);
    engine::ui::Canvas& canvas = root->AddComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::Camera;
    canvas.worldCamera = uiCamera;
    engine::Ref<engine::SceneObject> stripObject =
        engine::SceneObject::Create("CardStrip", engine::MakeRef(root->GetTransform()), true);
    strip = stripObject->GetComponent<engine::ui::RectTransform>();
    strip->SetAnchorMin({1, 0});
    strip->SetAnchorMax({1, 1});
    strip->SetSizeDelta({kStripWidth, 0});
    strip->SetAnchoredPosition({-kStripWidth / 2, 0});
  }

  // A wide slab on layer "Water" just under the islands' lowest tile.
  void Water() {
    water = te.Create("Water");
    water->SetLayer(engine::Layers::FromName("Water"));
    float lowest = 0;
    for (const auto& [cell, view] : mapMgr->mapGridViews)
      if (view) lowest = std::min(lowest, view->GetTransform().Position().y);
    water->GetTransform().SetPosition({islandCentre.x, lowest - 1.f, islandCentre.z + 4.f});
    water->AddComponent<engine::BoxCollider>().size = {30, 0.2f, 30};
  }

  // ---- The army.

  // Friendly units follow the lineup: a line-up spawns the unit on its cell, a line-down takes
  // it off the board and frees the cell.
  void FollowLineup() {
    SceneEventBus& bus = *EventBusObj::Instance()->MyEventBus;
    bus.Subscribe<BarracksEventLineUpUnit>(
        EventBus::EventHandler<BarracksEventLineUpUnit>::FromCallable([this](const BarracksEventLineUpUnit& e) {
          if (BarracksManager::UnitRecord unit = BarracksManager::Instance().GetLineupUnitData(e.UnitUniqueID))
            Spawn(unit->UniqueID, unit->BaseID, unit->Lv, EmCampType::Friend, unit->GridPos);
        }));
    bus.Subscribe<BarracksEventLineDownUnit>(EventBus::EventHandler<BarracksEventLineDownUnit>::FromCallable(
        [this](const BarracksEventLineDownUnit& e) { world->DestroyUnitView(e.UnitUniqueID); }));
  }

  // A new owned unit lined up on `cell`, named in the descriptions when `name` is given; its view.
  UnitView& LineUp(int baseId, int lv, engine::Vector2Int cell, std::string name = {}) {
    BarracksManager& barracks = BarracksManager::Instance();
    const int id = barracks.AddBarracksUnit(baseId, lv);
    if (!name.empty()) names[id] = std::move(name);
    if (!barracks.LineUpUnit(id, cell)) throw std::logic_error("unit " + std::to_string(id) + " not lined up");
    UnitView* view = world->GetUnitView(id);
    if (!view) throw std::logic_error("unit " + std::to_string(id) + " has no view");
    return *view;
  }
  // An owned unit that is not lined up (a card); its id.
  int Card(int baseId, int lv) { return BarracksManager::Instance().AddBarracksUnit(baseId, lv); }

  // A unit of `camp` registered on `cell` at once, as the loader serves it; its cell taken.
  UnitView& Spawn(int id, int baseId, int lv, EmCampType camp, engine::Vector2Int cell) {
    const std::string address = EasyBattleSystem::Proxy::UnitLoader::ModelAddress(baseId, lv);
    if (!te.Assets().Contains(address))
      te.Assets().AddPrefab(address,
                            R"({"format": 1, "root": {"name": ")" + address +
                                R"(", "components": [{"type": "UnitComponent"}], "children": [{"name": "Body"}]}})");
    engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(address);
    if (!model) throw std::logic_error("no model " + address);
    world->OnUnitLoaded(*model, EasyBattleSystem::Data::CreateParams(id, baseId, lv, camp, cell, StandPoint(cell),
                                                                     engine::Quaternion::Identity(), 0, {}));
    HexGridManager::SetGridIsReachable(cell, ConstUtils::HexGrid_UnWalkLayer);
    engine::Ref<UnitView> view = model->GetComponent<UnitView>();
    if (!view || !view->Agent()) throw std::logic_error("unit on " + Text(cell) + " not registered");
    DieLikeTheDeadState(*view);
    return *view;
  }
  UnitView& SpawnEnemy(int baseId, int lv, engine::Vector2Int cell) {
    return Spawn(0, baseId, lv, EmCampType::Enemy, cell);
  }

  // What a dead unit's state does: no target, cell freed, model back to its pool.
  static void DieLikeTheDeadState(UnitView& view) {
    view.onUnitDie.Add(engine::Delegate<void()>::FromCallable([&view] {
      if (!view.Agent() || view.Agent()->IsDead()) return;
      view.Agent()->ChangeUnitStatus(EmAliveStatus::Dead);
      view.Clear();
      view.ModelComponent()->Recycle();
    }));
  }

  // Where a unit stands on the cell: its tile's position, raised on a stair cell.
  static engine::Vector3 StandPoint(engine::Vector2Int cell) {
    engine::Ref<engine::SceneObject> tile = HexGridManager::GetHexGridObj(cell);
    if (!tile) throw std::out_of_range("no tile at " + Text(cell));
    const HexPathNode* node = HexGridManager::GetHexNode(cell);
    return tile->GetTransform().Position() + (node && node->isStairs() ? ConstUtils::StairsOffsetY : engine::Vector3{});
  }

  // The unit standing on the cell as the battle world has it; null when none.
  UnitView* UnitOn(engine::Vector2Int cell) const {
    const auto agent = world->GetUnitAgentByHexPos(cell);
    return agent ? agent->ownerView.Get() : nullptr;
  }
  static int WalkLayer(engine::Vector2Int cell) {
    const HexPathNode* node = HexGridManager::GetHexNode(cell);
    return node ? node->walkLayer : -1;
  }

  // ---- The pointer (plays from the next Step).

  static engine::Vector2 ScreenOf(engine::Vector3 point) {
    const std::optional<engine::Vector2> p = engine::input::ScriptedInput::ScreenPointOf(point);
    if (!p) throw std::logic_error("no main camera");
    return *p;
  }
  // The middle of the cell's tile top.
  engine::Vector2 Cell(int x, int y) const { return Cell({x, y}); }
  engine::Vector2 Cell(engine::Vector2Int cell) const {
    engine::Ref<engine::SceneObject> tile = HexGridManager::GetHexGridObj(cell);
    if (!tile) throw std::out_of_range("no tile at " + Text(cell));
    return ScreenOf(tile->GetTransform().Position());
  }
  // Open water in front of the player's island.
  engine::Vector2 WaterPoint() const { return ScreenOf(islandCentre + engine::Vector3{0, -1, -3}); }
  // Above the horizon: no ray hits anything there.
  static engine::Vector2 SkyPoint() {
    return {engine::platform::Screen::Width() / 2.f, engine::platform::Screen::Height() - 10.f};
  }
  // The middle of the card strip.
  static engine::Vector2 StripPoint() {
    return {engine::platform::Screen::Width() - kStripWidth / 2, engine::platform::Screen::Height() / 2.f};
  }

  // Down on the cell's tile `frame` frames from the next Step, up the frame after.
  int TapCell(engine::Vector2Int cell, int frame = 0) {
    engine::Ref<engine::SceneObject> tile = HexGridManager::GetHexGridObj(cell);
    if (!tile) throw std::out_of_range("no tile at " + Text(cell));
    return te.Input().TapWorld(tile->GetTransform().Position(), frame);
  }
  int Press(engine::Vector2 at, int frame = 0) { return te.Input().Press(at, frame); }
  void Move(int finger, engine::Vector2 to, int frame = 0) { te.Input().Move(finger, to, frame); }
  void Release(int finger, int frame = 0) { te.Input().Release(finger, frame); }
  // The world point a touch there would hit, on the given layers; none in the sky.
  std::optional<engine::RaycastHit> HitAt(engine::Vector2 screen,
                                          std::initializer_list<std::string_view> layers) const {
    return engine::Physics::Raycast(mainCamera->ScreenToRay(screen), DragManager::RayLength,
                                    engine::Layers::Mask(layers));
  }

  // Points checked to be what a gesture needs there: the cell's own tile (an enemy cell's collider
  // switched on first), nothing in the sky, the water.
  engine::Vector2 CheckedCell(engine::Vector2Int cell, bool enemy = false) {
    if (enemy) View(cell).GetComponentInChildren<engine::Collider>(true)->SetEnabled(true);
    const engine::Vector2 at = Cell(cell);
    const auto h = HitAt(at, {"Grid", "Water"});
    const MapGridView* view = h ? DragManager::HitCell(*h) : nullptr;
    EXPECT_TRUE(view && view->HexPos == cell) << "a ray at " << Text(cell) << " misses its tile";
    return at;
  }
  engine::Vector2 CheckedSky() const {
    EXPECT_FALSE(HitAt(SkyPoint(), {"Grid", "Water"})) << "the sky hits something";
    return SkyPoint();
  }
  engine::Vector2 CheckedWater() const {
    const auto h = HitAt(WaterPoint(), {"Grid", "Water"});
    EXPECT_TRUE(h && h->transform->GetSceneObject().Name() == "Water") << "no water there";
    return WaterPoint();
  }

  // ---- What happened.

  // The unit's name (its id as "#id" when it has none); "null" for none.
  std::string Name(int id) const {
    const auto it = names.find(id);
    return it != names.end() ? it->second : "#" + std::to_string(id);
  }
  std::string Name(const UnitView* view) const {
    if (!view || !view->Agent() || !view->Agent()->Data()) return "null";
    return Name(view->Agent()->Data()->UniqueID());
  }
  // Where a unit is: "(x,y)" standing on a cell's tile, "lifted" 0.6 above some point of the
  // island, "off" elsewhere.
  static std::string Place(const UnitView& view) {
    const engine::Vector3 p = view.GetTransform().Position();
    for (const HexPathNode* node : Nodes()) {
      const engine::Vector3 stand = StandPoint(node->position);
      if (std::abs(p.x - stand.x) < 1e-4f && std::abs(p.y - stand.y) < 1e-4f && std::abs(p.z - stand.z) < 1e-4f)
        return Text(node->position);
    }
    return std::abs(p.y - ConstUtils::DragOffsetY.y) < 1e-4f ? "lifted" : "off";
  }
  static std::vector<const HexPathNode*> Nodes() {
    std::vector<const HexPathNode*> nodes;
    for (const auto& node : HexGridManager::HexNodes())
      if (HexGridManager::GetHexGridObj(node->position)) nodes.push_back(node.get());
    return nodes;
  }
  // The drag manager's picked unit and where it is: "A lifted", "-" when none.
  std::string Picked() const {
    const UnitView* unit = DragManager::CurrentDrayUnitView().Get();
    return unit ? Name(unit) + " " + Place(*unit) : "-";
  }
  // Every registered friendly unit: "A 1 (0,-1) at (0,-1)" (name, level, its cell, where it is),
  // in id order.
  std::vector<std::string> Board() const {
    std::map<int, std::string> lines;
    for (const auto& [id, ref] : world->UnitsDic) {
      const UnitView* view = ref.Get();
      if (!view || !view->Agent() || !view->Agent()->Data() || view->Agent()->IsDead()) continue;
      const auto& data = *view->Agent()->Data();
      if (data.CampType() != EmCampType::Friend) continue;
      lines[id] = Name(id) + " " + std::to_string(data.Lv()) + " " + (view->Nav() ? Text(view->Nav()->HexPos) : "-") +
                  " at " + Place(*view);
    }
    std::vector<std::string> out;
    for (auto& [id, line] : lines) out.push_back(std::move(line));
    return out;
  }
  // The lineup as stored: "A 2 (1,-1)", in id order.
  std::vector<std::string> StoredLineup() const {
    std::vector<std::string> out;
    for (const auto& [id, unit] : BarracksManager::Instance().LineupDic())
      out.push_back(Name(id) + " " + std::to_string(unit->Lv) + " " + Text(unit->GridPos));
    return out;
  }

  // Every message the drag manager publishes, described, into `published`; the per-frame ones
  // (long click, card-to-model, card and model points) only when `everyFrame`.
  void RecordDragMessages(bool everyFrame = false) {
    if (everyFrame) {
      Record<LongClickUnitCreateCardEvent>([this](const auto& e) { return "LongClick " + Name(e.unitView); });
      Record<CardToUnitModelEvent>(
          [](const auto& e) { return std::string("CardToUnitModel ") + Flag(e.isToUnitModel); });
      Record<UpdateDrayCardPointEvent>([](const auto&) { return std::string("UpdateDrayCardPoint"); });
      Record<UpdateUnitModelPointEvent>([](const auto& e) {
        MapGridView* cell = DragManager::HitCell(e.hit);
        return "UpdateUnitModelPoint " + (cell ? Text(cell->HexPos) : std::string("-")) + " " + Flag(e.inDrayScope);
      });
    }
    Record<AfterMergeUnitInfoEvent>([this](const auto& e) { return "AfterMergeUnitInfo " + Name(e.unitView) + Now(); });
    Record<DrayUnitDisableBtnEvent>(
        [this](const auto& e) { return std::string("DisableBtn ") + Flag(e.isDisable) + Now(); });
    Record<DrayCardLineupEvent>([](const auto& e) {
      return "DrayCardLineup " + (e.mapGridView ? Text(e.mapGridView->HexPos) : std::string("null")) + " " +
             Flag(e.inDrayScope);
    });
    Record<MergeCardEvent>([](const auto&) { return std::string("MergeCard"); });
    Record<UnitTransformEvent>(
        [this](const auto& e) { return std::string("UnitTransform ") + Flag(e.inDrayScope) + Now(); });
    Record<UnitLineDownEvent>([this](const auto& e) { return "UnitLineDown " + Name(e.unitView); });
    Record<ClearProvisionalDataEvent>([this](const auto& e) {
      return std::string("ClearProvisionalData ") + Flag(e.isClear) + " " + Flag(e.isLastUnit) + Now();
    });
    Record<LobbyDrayUnitEvent>(
        [this](const auto& e) { return std::string("LobbyDrayUnit ") + Flag(e.isLobbyDrayUnit) + Now(); });
  }
  static const char* Flag(bool b) { return b ? "true" : "false"; }
  // " [picked A lifted]" while a message runs.
  std::string Now() const { return " [" + Picked() + "]"; }

  // Appends describe(message) to `published` for every message of class T from now on.
  template <class T, class F>
  void Record(F describe) {
    EventBusObj::Instance()->MyEventBus->Subscribe<T>(EventBus::EventHandler<T>::FromCallable(
        [this, describe](const T& message) { published.push_back(describe(message)); }));
  }
  std::vector<std::string> TakePublished() { return std::exchange(published, {}); }
  // The clips played since the last call.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> clips;
    for (const engine::AudioEvent& e : te.Audio().Events())
      if (e.kind == engine::AudioEventKind::Play) clips.push_back(e.clip);
    te.Audio().Clear();
    return clips;
  }

  std::unique_ptr<BattleWorld> world;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::ui::RectTransform> strip;
  engine::Ref<engine::SceneObject> water;
  engine::Ref<MusicMannager> audio;
  engine::Ref<DragPoller> poller;
  engine::Vector3 islandCentre{};
  std::vector<std::string> published;
  std::map<int, std::string> names;
  // "name ext" of every analytics event sent.
  std::vector<std::string> analytics;
};

}  // namespace islandtest
