/*
 * Drives the map's edit mode, turning the state of one finger into lifting, dragging and dropping
 * a tile. ChangeRunningState switches the mode, and Update then picks OnBeginDrag, OnDrag or
 * PlaceGrid each frame. dragItem and isDragging carry the drag from frame to frame. unReachGroup
 * lists the cut-off cells: it is dropped when a tile is lifted and rebuilt by TraversePath after
 * the drop, and JudgeCanSave reads it.
 */
#include "game/mapgrid/PlayerMapEditController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameMapController.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/GameClient.h"

engine::Ref<engine::Camera> PlayerMapEditController::mainCamera() const {
  const CameraComponent* camera = GameClient::Camera().Get();
  return camera ? camera->MainCamera() : engine::Ref<engine::Camera>();
}

GameMapController* PlayerMapEditController::Map() {
  return GameMapController::OfLevel();
}

void PlayerMapEditController::Prepare(std::function<void()> readyCall) {
  // Later calls return without running readyCall, until SetIsReady(false) arms the method again.
  if (isReady_) return;
  isReady_ = true;
  if (readyCall) readyCall();
}

// A repeated start with allowRepeat rebuilds the marks and the gesture object. A tile still lifted
// when the mode stops is put down by the next Update, which falls through to PlaceGrid.
void PlayerMapEditController::ChangeRunningState(bool runState, bool allowRepeat) {
  if (runState == isRunning_ && !allowRepeat) return;
  isRunning_ = runState;
  TraverseGroups([this](HexGridGroup& group) {
    group.SetColliderState(isRunning_);
    group.SetForbidTag(isRunning_);
  });
  if (!isRunning_) {
    FlushUnReachGroup();
    return;
  }
  touchGesture = std::make_unique<TouchGesture>();
  TraversePath();
}

void PlayerMapEditController::TraverseGroups(const std::function<void(HexGridGroup&)>& action) {
  GameMapController* map = Map();
  if (!map) return;
  for (const auto& [cell, group] : map->mapGridGroups)
    if (group) action(*group);
}

void PlayerMapEditController::TraversePath() {
  // The old tags must go first, because emplace discards the list that tells which groups carry
  // them.
  FlushUnReachGroup();
  unReachGroup.emplace();
  GameMapController* map = Map();
  if (!map) return;
  // Every cell gets its layer before the first search, since the searches below ask for the editor
  // layer: cells with floors get that layer, cells at floor 0 the walk layer.
  for (const auto& [cell, group] : map->mapGridGroups) {
    if (!group) continue;
    HexGridManager::SetGridIsReachable(
        cell, group->effectFloor > 0 ? ConstUtils::HexGrid_PlayerEditor : ConstUtils::HexGrid_WalkLayer);
  }
  const engine::Vector2Int root = ConstUtils::HexGrid_PlayerForbidEditor;
  for (const auto& [cell, group] : map->mapGridGroups) {
    if (!group || group->effectFloor <= 0 || cell == root) continue;
    const auto path = HexGridManager::FindClosetPath(root, cell, ConstUtils::HexGrid_PlayerEditor);
    // A path counts only if its last node is the wanted cell, so one towards (3, -2) that ends at
    // (2, -2) still puts the group on the list.
    if (!path || path->empty() || path->back()->position != cell) unReachGroup->push_back(group);
  }
  ChangeArriveTag(true);
}

void PlayerMapEditController::FlushUnReachGroup() {
  if (!unReachGroup) return;
  // Has to come before the reset, as ChangeArriveTag walks the list to clear the tags.
  ChangeArriveTag(false);
  unReachGroup.reset();
}

void PlayerMapEditController::ChangeArriveTag(bool isActive) {
  if (!unReachGroup) return;
  for (const auto& group : *unReachGroup) group->SetArrivalTag(isActive);
}

// An absent list counts like an empty one, so the answer reflects reachability only once
// TraversePath has run.
bool PlayerMapEditController::JudgeCanSave() const {
  return !unReachGroup || unReachGroup->empty();
}

bool PlayerMapEditController::JudgeEffective() const {
  return engine::Input::TouchCount() == 1;
}

void PlayerMapEditController::Update() {
  if (isRunning_ && JudgeEffective()) {
    if (engine::Input::ButtonDown(0)) {
      OnBeginDrag();
    } else if (engine::Input::ButtonHeld(0)) {
      OnDrag();
    } else if (engine::Input::ButtonUp(0) && isDragging) {
      PlaceGrid();
    }
    return;
  }
  // Reached outside the mode and whenever the touch count is not one, so a second finger also ends
  // a drag. PlaceGrid therefore has to cope with having no lifted tile.
  PlaceGrid();
}

void PlayerMapEditController::OnBeginDrag() {
  isDragging = ClickT();
  // A failed pick leaves the marks as they are.
  if (isDragging) FlushUnReachGroup();
}

void PlayerMapEditController::OnDrag() {
  if (!isDragging || !dragItem) return;
  dragItem->GetTransform().SetPosition(GetMouseWorldPos());
}

void PlayerMapEditController::PlaceGrid() {
  isDragging = false;
  if (dragItem) {
    // The tile goes to the target last set by ClickT or GetMouseWorldPos.
    dragItem->PlaceTarget();
    dragItem = {};
  }
  // Without this return, TraversePath would build a new list and set tags after the mode has
  // ended.
  if (!isRunning_) return;
  TraverseGroups([](HexGridGroup& group) { group.FlushSKin(GridEditState::None); });
  TraversePath();
}

std::optional<engine::Ray> PlayerMapEditController::PointerRay() const {
  const engine::Ref<engine::Camera> camera = mainCamera();
  if (!camera) return std::nullopt;
  return camera->ScreenToRay(engine::Input::PointerPosition());
}

// True means only that the collider belongs to a tile; view can still be null, so callers test
// both. The tile that was hit is replaced by its group's effect grid, whichever floor the ray met.
bool PlayerMapEditController::GetGridView(const engine::Collider& collider, MapGridView*& view) {
  view = nullptr;
  const engine::Ref<MapGridView> hit = MapGridView::FromColliderTransform(collider.GetTransform());
  if (!hit) return false;
  if (const HexGridGroup* group = hit->group()) view = group->GetEffectGrid();
  return true;
}

bool PlayerMapEditController::ClickT() {
  const auto ray = PointerRay();
  if (!ray) return false;
  const auto hit = engine::Physics::Raycast(*ray, RayLength, engine::Layers::Mask({"Grid"}));
  MapGridView* top = nullptr;
  if (!hit || !hit->collider || !GetGridView(*hit->collider, top) || !top) return false;
  HexGridGroup* group = top->group();
  if (!group || top->floor() == 0 || group->isForbbiden) return false;
  dragItem = engine::MakeRef(*top);
  const std::shared_ptr<HexGridGroup> own = top->groupPtr();
  top->SetUp();
  // The tile's own group is the first target, so a release without any drag step puts it back.
  top->SettargetGroup(own);
  return true;
}

engine::Vector3 PlayerMapEditController::GetMouseWorldPos() {
  const engine::Vector3 nowhere{1, 1, 1};
  GameMapController* map = Map();
  const auto ray = PointerRay();
  if (!map || !ray || !dragItem) return nowhere;

  std::shared_ptr<HexGridGroup> group;
  MapGridView* top = nullptr;
  const auto tile = engine::Physics::Raycast(*ray, RayLength, engine::Layers::Mask({"Grid"}));
  if (tile && tile->collider && GetGridView(*tile->collider, top) && top) group = top->groupPtr();
  if (!group) {
    const auto water = engine::Physics::Raycast(*ray, RayLength, engine::Layers::Mask({"Water"}));
    if (water) {
      // Nearness is measured on the ground plane and ignores height: from a water point at x 2, z
      // 1 to a cell at x 5, z 5 it is hypot(3, 4) = 5. On a tie the first cell in map order stays.
      float best = 99999;
      for (const auto& [cell, candidate] : map->mapGridGroups) {
        if (!candidate) continue;
        const engine::Vector3 p = candidate->GetEffectPos(false);
        const float d = std::hypot(p.x - water->point.x, p.z - water->point.z);
        if (d < best) {
          best = d;
          group = candidate;
        }
      }
    }
  }
  if (!group) return nowhere;

  engine::Vector3 pos = group->GetEffectPos(false);
  dragItem->SettargetGroup(group);
  // Clears the marks of the previous drag step, so that only the present target, or the refused
  // cell and the tile's own, stand out.
  TraverseGroups([](HexGridGroup& g) { g.FlushSKin(GridEditState::UnSelect); });
  // A full cell, say effectFloor 3 with maxFloor 3, or a forbidden one refuses the tile. The
  // target set above is then replaced by the tile's own group, so a release here sends it back,
  // although it still floats over the refused cell.
  if (group->effectFloor >= group->maxFloor() || group->isForbbiden) {
    group->FlushSKin(GridEditState::Forbidden);
    if (HexGridGroup* own = dragItem->group()) own->FlushSKin(GridEditState::Select);
    dragItem->SettargetGroup(dragItem->groupPtr());
  } else {
    group->FlushSKin(GridEditState::Select);
  }
  pos.y += offset_Y;
  return pos;
}
