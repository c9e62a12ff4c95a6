/*
 * Turns pointer input into unit drags on the hex board: DragUnit runs one frame of the lineup
 * editor, DragUnitLobby one frame of the lobby. Both pick a unit on press, time the long press in
 * PressTime, move the unit by raycasts while held, and on release settle the drop through
 * ChangeDrayUnit and SwapUnit before Clean ends the gesture. The state is static, so there is one
 * gesture at a time and each frame continues from what the last one left. The editor also knows a
 * card strip: a press there starts a card gesture, which moves no unit here and only publishes
 * messages.
 */
#include "game/barracks/DragManager.h"

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMath.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/UnitUpgradesManager.h"
#include "game/battle/BattleBus.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/CardToUnitModelEvent.h"
#include "game/shell/events/ClearProvisionalDataEvent.h"
#include "game/shell/events/DrayCardLineupEvent.h"
#include "game/shell/events/DrayUnitDisableBtnEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/LongClickUnitCreateCardEvent.h"
#include "game/shell/events/MergeCardEvent.h"
#include "game/shell/events/UnitLineDownEvent.h"
#include "game/shell/events/UnitTransformEvent.h"
#include "game/shell/events/UpdateDrayCardPointEvent.h"
#include "game/shell/events/UpdateUnitModelPointEvent.h"

using EasyBattleSystem::BattleWorld;
using EasyBattleSystem::UnitAgent;
using EasyBattleSystem::UnitView;
using EasyBattleSystem::detail::Publish;

// True for a gesture that began over the strip. Decided at the press and kept until the next one,
// wherever the pointer goes in between; Clean does not touch it.
bool DragManager::operationType = false;
bool DragManager::inDrayScope = false;
engine::Ref<engine::ui::RectTransform> DragManager::drayScope;
bool DragManager::isDragging = false;
engine::Vector3 DragManager::offset{};
engine::Ref<UnitView> DragManager::currentDrayUnitView;
engine::Vector3 DragManager::currentDrayUnitStartPoint{};
engine::Ref<MapGridView> DragManager::lastChooseGrid;
engine::Ref<MapGridView> DragManager::currentUnitViewGrid;
// True while a board press has not yet become a drag. A strip press clears it at once, so a card
// gesture is not held back by the long press.
bool DragManager::isMousePressed = false;
float DragManager::longPressDuration = DragManager::LongPressSeconds;
float DragManager::currentTime = 0.f;
bool DragManager::isSend = false;
// The merge hints of the running drag. A list that is not empty also tells MergeUnitHighLight that
// its work is done.
std::vector<engine::Ref<engine::SceneObject>> DragManager::highLightList;

namespace {

// A function-local static is built on first use, so the source can be reached during static
// initialization too. Empty means that battleWorld asks the running level.
DragManager::BattleWorldSource& WorldSource() {
  static DragManager::BattleWorldSource source;
  return source;
}

// A missing hint template is reported once.
bool hintMissingLogged = false;

// Hooked during static initialization. The statics would otherwise carry a gesture over a reset,
// so a new static field needs its line here as well. The hints are only forgotten here, while
// CancelHighLight also destroys them.
const bool kResetHooked = engine::Lifecycle::OnReset([] {
  DragManager::operationType = false;
  DragManager::inDrayScope = false;
  DragManager::drayScope = {};
  DragManager::isDragging = false;
  DragManager::offset = {};
  DragManager::currentDrayUnitView = {};
  DragManager::currentDrayUnitStartPoint = {};
  DragManager::lastChooseGrid = {};
  DragManager::currentUnitViewGrid = {};
  DragManager::isMousePressed = false;
  DragManager::longPressDuration = DragManager::LongPressSeconds;
  DragManager::currentTime = 0.f;
  DragManager::isSend = false;
  DragManager::highLightList.clear();
  WorldSource() = {};
  hintMissingLogged = false;
});

// Casts made with layersToDetect can also hit water, so a hit alone does not mean that there is a
// cell.
bool IsGridHit(const engine::RaycastHit& hit) {
  const engine::Transform* t = hit.transform.Get();
  return t && t->GetSceneObject().Layer() == engine::Layers::FromName("Grid");
}

// Accepts null and answers false, so the result of HitCell can be passed straight in and the cell
// dereferenced after a true.
bool IsFriend(const MapGridView* cell) {
  return cell && cell->CampType == EmCampType::Friend;
}

engine::Camera* UiCamera() {
  const CameraComponent* cameras = GameClient::Camera().Get();
  return cameras ? cameras->UICamara().Get() : nullptr;
}

// Null for a view without an agent or an agent without data. The pointer is borrowed and not to be
// kept beyond the frame.
const EasyBattleSystem::Data::UnitData* DataOf(const UnitView& unit) {
  return unit.Agent() ? unit.Agent()->Data().get() : nullptr;
}

}  // namespace

// ---- Derived state.

int DragManager::layersToDetect() {
  // Water is included so that a dragged unit keeps following the pointer between the cells; only a
  // Grid hit can yield a target cell.
  return engine::Layers::Mask({"Grid", "Water"});
}

engine::Camera* DragManager::mainCamera() {
  const CameraComponent* cameras = GameClient::Camera().Get();
  return cameras ? cameras->MainCamera().Get() : nullptr;
}

BarracksManager& DragManager::barracksManager() {
  return BarracksManager::Instance();
}

BattleWorld* DragManager::battleWorld() {
  const BattleWorldSource& source = WorldSource();
  // An installed source decides alone: when it returns null there is no fallback to the level.
  if (source) return source();
  GameLevelModule* level = GameLevelModule::Running();
  const GameBattleController* battle = level ? level->BattleMgr().Get() : nullptr;
  return battle ? battle->BattleWorld() : nullptr;
}

void DragManager::SetBattleWorldSource(BattleWorldSource source) {
  WorldSource() = std::move(source);
}

bool DragManager::isLastOneUnit() {
  // True for an empty lineup as well as for a single unit.
  return barracksManager().LineupDic().size() < 2;
}

UnitView* DragManager::PickedUnit() {
  return currentDrayUnitView.Get();
}

bool DragManager::IsOverUi(engine::Vector2 screen) {
  const engine::Ref<engine::ui::EventSystem> events = engine::ui::EventSystem::Current();
  // Without an event system nothing counts as UI, and the board takes the press.
  return events && !events->RaycastAll(screen).empty();
}

std::optional<engine::Ray> DragManager::PointerRay(engine::Vector2 screen) {
  const engine::Camera* camera = mainCamera();
  if (!camera) return std::nullopt;
  return camera->ScreenToRay(screen);
}

// Empty both without a main camera and when the ray hits nothing; callers treat the two alike.
std::optional<engine::RaycastHit> DragManager::Cast(engine::Vector2 screen, int mask) {
  const std::optional<engine::Ray> ray = PointerRay(screen);
  if (!ray) return std::nullopt;
  return engine::Physics::Raycast(*ray, RayLength, mask);
}

MapGridView* DragManager::HitCell(const engine::RaycastHit& hit) {
  if (!IsGridHit(hit)) return nullptr;
  return MapGridView::FromColliderTransform(*hit.transform).Get();
}

bool DragManager::IsForest(const MapGridView& cell) {
  const GameMapController* map = GameMapController::OfLevel();
  const std::string* scenery = map ? map->mapScenery().Find(cell.HexPos) : nullptr;
  // A substring test, so any scenery whose name contains ForestName counts. No map, or no scenery
  // on the cell, means no forest.
  return scenery && scenery->find(ForestName) != std::string::npos;
}

// ---- The editor's frame.

void DragManager::DragUnit() {
  const engine::Vector2 pointer = engine::Input::PointerPosition();

  // 1. Press: a card gesture over the strip, else a pick on the board (none through the UI).
  if (engine::Input::ButtonDown(0)) {
    isMousePressed = true;
    currentTime = 0.f;
    operationType = MouseInitClickPosition();
    if (operationType) {
      // Stops the press timer: isDragging stays false for the whole card gesture, and step 4 goes
      // straight to the card branch.
      isMousePressed = false;
    } else if (const std::optional<engine::Ray> ray = PointerRay(pointer); ray && !IsOverUi(pointer)) {
      GetDrayUnit(*ray);
    }
  }

  // 2. The long press of a picked unit, and what a running drag reports.
  if (UnitView* unit = PickedUnit(); unit && !operationType) {
    PressTime();
    if (isDragging) {
      // Called on every frame of the drag, but returns early once hints exist.
      if (const auto* data = DataOf(*unit)) MergeUnitHighLight(data->UniqueID(), data->BaseID(), data->Lv());
      const engine::Vector3 position = unit->GetTransform().Position();
      // Step 3 has not run yet, so the lift inside WorldPointToScreenPoint goes by the strip state
      // of the previous frame.
      Publish(LongClickUnitCreateCardEvent(unit, WorldPointToScreenPoint(drayScope.Get(), position)));
      // The buttons are switched off once per drag; the release sends the matching true.
      if (!isSend) {
        Publish(DrayUnitDisableBtnEvent(false));
        isSend = true;
      }
    }
  }

  // 3. Every frame: is the pointer over the strip.
  inDrayScope = MouseInitClickPosition();
  Publish(CardToUnitModelEvent(inDrayScope));

  // 4. Held: the board under the pointer.
  if (engine::Input::ButtonHeld(0)) {
    if (const std::optional<engine::RaycastHit> hit = Cast(pointer, layersToDetect())) {
      if (!isDragging || operationType) {
        // A board press still timed, or one without a unit: nothing until the release.
        if (isMousePressed) return;
        // Reached by the card gesture, whose press cleared isMousePressed: the cell is marked and
        // previewed, but no unit moves.
        MoveDrayUnit1(*hit);
        Publish(UpdateUnitModelPointEvent(*hit, inDrayScope));
      } else {
        // The move comes first, so that the card point sent below is taken from the unit's new
        // position.
        MoveDrayUnit(*hit);
        if (UnitView* unit = PickedUnit())
          Publish(UpdateDrayCardPointEvent(WorldPointToScreenPoint(drayScope.Get(), unit->GetTransform().Position())));
      }
    }
  }

  // 5. Release. A ray that hits nothing is a release over no cell: the unit goes back and the
  // gesture ends with every message.
  if (engine::Input::ButtonUp(0)) {
    // Ends the merge preview before the drop changes who stands where.
    Publish(AfterMergeUnitInfoEvent(nullptr));
    const std::optional<engine::RaycastHit> hit = Cast(pointer, layersToDetect());
    MapGridView* cell = hit ? HitCell(*hit) : nullptr;
    if (operationType) {
      Publish(DrayCardLineupEvent(inDrayScope, cell));
      if (inDrayScope) Publish(MergeCardEvent());
      Publish(ClearProvisionalDataEvent(true, false));
    } else {
      // Tested again because the drop must go by where the pointer is released, not by where the
      // press began.
      inDrayScope = MouseInitClickPosition();
      if (inDrayScope) {
        // Over the strip: the unit becomes a card, unless it is the castle or the last one;
        // without a picked unit there is nothing to test.
        if (const UnitView* unit = PickedUnit()) {
          const auto* data = DataOf(*unit);
          // The castle and the last lined-up unit may not become cards. They are dropped as on the
          // board, on the cell behind the strip if the ray found one, else back at the start.
          if ((data && data->BaseID() == CastleBaseID) || isLastOneUnit()) {
            ChangeDrayUnit(cell);
          } else {
            Publish(UnitTransformEvent(isDragging));
          }
        }
      } else if (isDragging) {
        ChangeDrayUnit(cell);
        MusicListener::PlayChessPutDown();
      } else if (!isLastOneUnit()) {
        // A release off the strip before the long press has elapsed is a tap, which asks for the
        // unit to be lined down. Without a pick the event carries null, so its listeners have to
        // accept that.
        LinDownUnit();
      }
      // The lineup is counted after the branches above, not as it was at the press.
      Publish(ClearProvisionalDataEvent(inDrayScope, isLastOneUnit()));
    }
    Publish(DrayUnitDisableBtnEvent(true));
    // Has to come last: the branches and messages above still read the picked unit, isDragging and
    // inDrayScope, which it resets.
    Clean();
  }
}

// ---- The lobby's frame.

void DragManager::DragUnitLobby() {
  // 1. Press: a pick freezes the lobby; a press on the UI picks nothing behind it.
  if (engine::Input::ButtonDown(0)) {
    isMousePressed = true;
    currentTime = 0.f;
    const engine::Vector2 at = engine::Input::PointerPosition();
    const std::optional<engine::Ray> ray = PointerRay(at);
    // The order of the tests matters: GetDrayUnit changes the gesture state, so it runs only off
    // the UI, and the lobby is told only of a pick that succeeded.
    if (ray && !IsOverUi(at) && GetDrayUnit(*ray)) Publish(LobbyDrayUnitEvent(true));
  }

  // 2. The long press and the merge hints.
  if (UnitView* unit = PickedUnit()) {
    PressTime();
    if (isDragging)
      if (const auto* data = DataOf(*unit)) MergeUnitHighLight(data->UniqueID(), data->BaseID(), data->Lv());
  }

  // 3. The dragged unit follows the first touch, or the mouse while its button is held.
  std::optional<engine::Vector2> pointer;
  // Any touch wins over the mouse. Without a mouse and without a touch the pointer stays empty and
  // the unit rests where it is.
  if (!engine::Input::MousePresent() || engine::Input::TouchCount() > 0) {
    if (engine::Input::TouchCount() > 0) pointer = engine::Input::GetTouch(0).position;
  } else if (engine::Input::ButtonHeld(0)) {
    pointer = engine::Input::MousePosition();
  }
  if (pointer && isDragging)
    if (const std::optional<engine::RaycastHit> hit = Cast(*pointer, layersToDetect())) MoveDrayUnit(*hit);

  // 4. Release; over no cell as over a cell that takes nothing.
  if (engine::Input::ButtonUp(0)) {
    Publish(AfterMergeUnitInfoEvent(nullptr));
    const std::optional<engine::RaycastHit> hit = Cast(engine::Input::PointerPosition(), layersToDetect());
    MapGridView* cell = hit ? HitCell(*hit) : nullptr;
    // A tap does nothing to the unit here, unlike in the editor, where it lines the unit down.
    if (isDragging) {
      ChangeDrayUnit(cell);
      MusicListener::PlayChessPutDown();
    }
    // Sent on every release, even when no pick sent the true before it.
    Publish(LobbyDrayUnitEvent(false));
    Clean();
  }
}

// ---- Gesture steps.

bool DragManager::GetDrayUnit(const engine::Ray& ray) {
  // Only the Grid layer is cast against, so water lying before a cell does not block the pick.
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(ray, RayLength, engine::Layers::Mask({"Grid"}));
  if (!hit) return false;
  MapGridView* cell = HitCell(*hit);
  if (!IsFriend(cell)) return false;
  const BattleWorld* world = battleWorld();
  const std::shared_ptr<UnitAgent> agent = world ? world->GetUnitAgentByHexPos(cell->HexPos) : nullptr;
  UnitView* unit = agent ? agent->ownerView.Get() : nullptr;
  // Every refusal comes before the first assignment below, so a failed pick leaves no half-set
  // gesture and colours no cell.
  if (!unit || !agent->Data() || agent->Data()->CampType() != EmCampType::Friend) return false;
  currentUnitViewGrid = engine::MakeRef(*cell);
  currentDrayUnitView = engine::MakeRef(*unit);
  currentDrayUnitStartPoint = unit->GetTransform().Position();
  // Where in the cell the unit was grabbed. Touching (2.3, 0, 5.1) on a cell at (2, 0, 5) gives
  // (0.3, 0, 0.1), which MoveDrayUnit subtracts again, so the unit does not jump to the pointer.
  offset = hit->point - hit->transform->Position();
  HexGridShowColor(cell, true, PickedCellColor);
  MusicListener::PlayChessPutUp();
  return true;
}

// Runs once per frame while a unit is picked. The frame that reaches the duration only adds its
// time, and the drag starts on the next one: with a duration of 0.5 and frames of 0.2, the sums
// are 0.2, 0.4 and 0.6, and the fourth call sets isDragging.
void DragManager::PressTime() {
  if (!isMousePressed) return;
  if (currentTime < longPressDuration) {
    currentTime += engine::Time::Delta();
    return;
  }
  isMousePressed = false;
  isDragging = true;
  currentTime = 0.f;
}

// Keeps one target marked at a time: the new cell lights up and the previous one goes dark, unless
// they are the same cell. The forest colour announces that SwapUnit will refuse the drop.
void DragManager::MarkTarget(MapGridView& cell) {
  HexGridShowColor(&cell, true, IsForest(cell) ? ForestCellColor : TargetCellColor);
  if (MapGridView* last = lastChooseGrid.Get(); last && last != &cell) HexGridShowColor(last, false, TargetCellColor);
  lastChooseGrid = engine::MakeRef(cell);
}

void DragManager::MoveDrayUnit(const engine::RaycastHit& hit) {
  const bool gridHit = IsGridHit(hit);
  MapGridView* cell = gridHit ? MapGridView::FromColliderTransform(*hit.transform).Get() : nullptr;
  PreviewOn(gridHit, cell);
  if (gridHit) {
    // Over a cell of the enemy the unit stays where it is this frame.
    if (!IsFriend(cell)) return;
    // The cell the unit came from keeps its picked colour.
    if (cell != currentUnitViewGrid.Get()) MarkTarget(*cell);
  }
  UnitView* unit = PickedUnit();
  const engine::Transform* surface = hit.transform.Get();
  if (!unit || !surface) return;
  // Only x and z follow the pointer. The height is that of the surface hit plus DragOffsetY, so
  // the unit floats evenly however the ray meets the collider.
  const engine::Vector3 point{hit.point.x - offset.x, surface->Position().y, hit.point.z - offset.z};
  SetDragUnitPosition(*unit, point + ConstUtils::DragOffsetY);
}

void DragManager::MoveDrayUnit1(const engine::RaycastHit& hit) {
  MapGridView* cell = HitCell(hit);
  PreviewOn(IsGridHit(hit), cell);
  if (IsFriend(cell)) MarkTarget(*cell);
}

void DragManager::DisplayNextLevelInfo(const engine::RaycastHit& hit) {
  PreviewOn(IsGridHit(hit), HitCell(hit));
}

void DragManager::PreviewOn(bool gridHit, const MapGridView* cell) {
  if (const UnitView* unit = PickedUnit()) {
    const auto* data = DataOf(*unit);
    // A picked unit above the merge limit publishes nothing at all. A card gesture has no picked
    // unit and skips this test.
    if (data && data->Lv() > MergeHintMaxLv) return;
  }
  if (!gridHit) {
    Publish(AfterMergeUnitInfoEvent(nullptr));
    return;
  }
  // Over an enemy cell the last preview stays as it is; only leaving the grid or reaching an empty
  // friendly cell clears it with null.
  if (!IsFriend(cell)) return;
  const BattleWorld* world = battleWorld();
  const std::shared_ptr<UnitAgent> standing = world ? world->GetUnitAgentByHexPos(cell->HexPos) : nullptr;
  Publish(AfterMergeUnitInfoEvent(standing ? standing->ownerView.Get() : nullptr));
}

void DragManager::ChangeDrayUnit(MapGridView* cell) {
  // A pick that never became a drag has not moved, so there is nothing to settle.
  if (!isDragging) return;
  UnitView* unit = PickedUnit();
  if (!unit) return;
  if (cell) {
    SwapUnit(*cell);
    return;
  }
  // A unit whose agent died during the drag is not put back.
  if (!unit->Agent() || !unit->Agent()->IsDead()) ReturnToStart(*unit);
}

void DragManager::ReturnToStart(UnitView& unit) {
  SetDragUnitPosition(unit, currentDrayUnitStartPoint);
}

// Settles a drop on a cell in one of four ways: back to the start, a move to a free cell, a merge,
// or a swap with the friendly unit there. World position, nav cell, walk layers and stored lineup
// have to agree afterwards.
void DragManager::SwapUnit(MapGridView& cell) {
  UnitView* unit = PickedUnit();
  const auto* data = unit ? DataOf(*unit) : nullptr;
  if (!data || !unit->Nav()) return;
  if (!IsFriend(&cell) || IsForest(cell)) {
    ReturnToStart(*unit);
    return;
  }
  BarracksManager& barracks = barracksManager();
  const int draggedId = data->UniqueID();
  const HexPathNode* node = HexGridManager::GetHexNode(cell.HexPos);
  // A cell without a node takes the other branch and counts as taken.
  if (node && node->walkLayer == ConstUtils::HexGrid_WalkLayer) {
    // A free cell: the unit moves there and takes it.
    const engine::Vector2Int oldCell = unit->Nav()->HexPos;
    SetDragUnitPosition(*unit, cell.GetTransform().Position());
    HexGridManager::SetGridIsReachable(cell.HexPos, ConstUtils::HexGrid_UnWalkLayer);
    // Uses the cell read before ChangeHexPos; reading it afterwards could free the cell just
    // taken.
    HexGridManager::SetGridIsReachable(oldCell, ConstUtils::HexGrid_WalkLayer);
    unit->Nav()->ChangeHexPos(cell.HexPos);
  } else {
    const BattleWorld* world = battleWorld();
    const std::shared_ptr<UnitAgent> target = world ? world->GetUnitAgentByHexPos(cell.HexPos) : nullptr;
    UnitView* targetView = target ? target->ownerView.Get() : nullptr;
    // A taken cell without a unit, or one held by a unit of the enemy, takes nothing.
    if (!targetView || !target->Data() || target->Data()->CampType() != EmCampType::Friend) {
      ReturnToStart(*unit);
      return;
    }
    // True ends the drop: no position, nav cell or stored cell is changed here after it.
    if (UnitUpgradesManager::Instance().LineupUnitUpgrade(unit, targetView)) return;
    // The two swap places; both cells stay taken.
    const engine::Vector2Int draggedCell = unit->Nav()->HexPos;
    SetDragUnitPosition(*unit, targetView->GetTransform().Position());
    // The target goes to the point where the drag began, since the dragged unit's own position has
    // been following the pointer. On a drop onto its own cell the target is the dragged unit
    // itself, and this line brings it back to its start.
    SetDragUnitPosition(*targetView, currentDrayUnitStartPoint);
    if (targetView->Nav()) targetView->Nav()->HexPos = draggedCell;
    unit->Nav()->HexPos = cell.HexPos;
    // Dragging from (1, 2) onto a unit at (3, 2) stores (1, 2) for that unit here and (3, 2) for
    // the dragged one below.
    barracks.UpdateUnitHexPos(target->Data()->UniqueID(), draggedCell);
  }
  // Shared by the move and the swap, and reads the nav cell only after either has set it. The
  // result is ignored because UpdateUnitHexPos returns false in every case.
  barracks.UpdateUnitHexPos(draggedId, unit->Nav()->HexPos);
}

void DragManager::LinDownUnit() {
  Publish(UnitLineDownEvent(PickedUnit()));
  // The pick is dropped at once, so nothing later in the frame acts on a unit that was handed over
  // to be lined down.
  currentDrayUnitView = {};
}

void DragManager::SetDragUnitPosition(UnitView& unit, engine::Vector3 point) {
  unit.SetPosition(point);
}

// ---- Marks, hints and conversions.

void DragManager::HexGridShowColor(MapGridView* cell, bool visible, engine::Color colour) {
  // Cells without an effect object are skipped silently. The colour goes to the sprite of the
  // effect's first child, and is set even when the mark is being hidden.
  engine::SceneObject* effect = cell ? cell->effect.Get() : nullptr;
  if (!effect) return;
  engine::Transform& t = effect->GetTransform();
  if (t.ChildCount() > 0)
    if (engine::Ref<engine::SpriteRenderer> sprite = t.GetChild(0).GetComponent<engine::SpriteRenderer>())
      sprite->SetColor(colour);
  effect->SetActive(visible);
}

void DragManager::Clean() {
  // Both marks are hidden while the references still lead to their cells; clearing those first
  // would leave the cells lit. The press timer, offset and start point are left alone, as the next
  // press or pick sets them anew.
  HexGridShowColor(currentUnitViewGrid.Get(), false, PickedCellColor);
  HexGridShowColor(lastChooseGrid.Get(), false, PickedCellColor);
  currentUnitViewGrid = {};
  isDragging = false;
  isSend = false;
  inDrayScope = false;
  currentDrayUnitView = {};
  lastChooseGrid = {};
  CancelHighLight();
}

bool DragManager::MouseInitClickPosition() {
  const engine::ui::RectTransform* strip = drayScope.Get();
  // Without a strip every press is a board press.
  if (!strip) return false;
  const std::optional<engine::Vector2> local =
      engine::ui::RectMath::ScreenToLocal(*strip, engine::Input::PointerPosition(), UiCamera());
  // Only the left edge is tested; anything further right counts as over the strip, at any height.
  // With a centred pivot and a width of 400, x = -200 is inside and x = -201 is not.
  return local && local->x >= -strip->GetRect().width / 2;
}

// The point in the rect's local coordinates, or in screen coordinates when there is no rect or the
// conversion fails; it starts from zero when there is no main camera.
engine::Vector2 DragManager::WorldPointToScreenPoint(const engine::ui::RectTransform* rect,
                                                     engine::Vector3 worldPoint) {
  engine::Vector2 point{};
  if (const engine::Camera* camera = mainCamera()) {
    const engine::Vector3 screen = camera->WorldToScreen(worldPoint);
    const engine::Vector2 onScreen{screen.x, screen.y};
    point = onScreen;
    if (rect)
      if (const std::optional<engine::Vector2> local = engine::ui::RectMath::ScreenToLocal(*rect, onScreen, UiCamera()))
        point = *local;
  }
  // Applied last, to whichever coordinates were reached, and depends on inDrayScope as it stands
  // at the call.
  if (!inDrayScope) point.y += OffStripLift;
  return point;
}

void DragManager::MergeUnitHighLight(int uniqueID, int baseId, int lv) {
  // Makes the hints once per drag. When no partner is found the list stays empty, and the lineup
  // is searched again on the next frame.
  if (lv > MergeHintMaxLv || !highLightList.empty()) return;
  for (const auto& [id, unit] : barracksManager().LineupDic()) {
    // A partner is another lined-up unit of the same kind and level; the dragged unit is in the
    // lineup too and must not hint at itself.
    if (!unit || unit->UniqueID == uniqueID || unit->BaseID != baseId || unit->Lv != lv) continue;
    const engine::Ref<engine::SceneObject> cellObj = HexGridManager::GetHexGridObj(unit->GridPos);
    if (!cellObj) continue;
    engine::Ref<engine::SceneObject> hint = AssetUtils::XLoadSceneObject(MergeHintAddress);
    if (!hint) {
      // exchange returns the old flag, so the first failure is logged and later ones are silent
      // although the load is tried again each frame.
      if (!std::exchange(hintMissingLogged, true))
        engine::Debug::LogError(std::string("DragManager: no merge hint template '") + MergeHintAddress + "'");
      // Every hint uses the same template, so the remaining units are not tried.
      return;
    }
    hint->GetTransform().SetParent(engine::MakeRef(cellObj->GetTransform()), false);
    // Puts the hint at the origin of its cell, whatever position the template was saved with.
    hint->GetTransform().SetLocalPosition({});
    highLightList.push_back(std::move(hint));
  }
}

void DragManager::CancelHighLight() {
  for (const engine::Ref<engine::SceneObject>& hint : highLightList)
    if (engine::SceneObject* h = hint.Get()) engine::Destroy(*h);
  // An empty list lets the next drag build its hints again.
  highLightList.clear();
}

// Whether two different units match in camp, kind and level; a unit compared with itself gives
// false. Ids 7 and 9, both friendly, of one kind and at level 2, give true, and raising either to
// level 3 gives false. Null on either side gives false.
bool DragManager::UnitIsSame(const EasyBattleSystem::Data::UnitData* agentData,
                             const EasyBattleSystem::Data::UnitData* unitData) {
  if (!agentData || !unitData) return false;
  return agentData->UniqueID() != unitData->UniqueID() && agentData->CampType() == unitData->CampType() &&
         agentData->BaseID() == unitData->BaseID() && agentData->Lv() == unitData->Lv();
}
