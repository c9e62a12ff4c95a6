#pragma once
// The map-edit controller (scene object "MapRootPlayerMapEditController"), the fifth level
// manager. Besides its level hooks it is an editor of the player island's shape: while the edit
// mode runs, one finger lifts the top tile of a cell, drags it over the island or the water and
// drops it on another cell; after each drop the raised cells that cannot be reached from the
// editor's fixed cell are marked. Nothing in the game starts the mode.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "game/level/ILevelBattle.h"
#include "game/mapgrid/HexGridGroup.h"
#include "game/mapgrid/MapGridView.h"
#include "game/mapgrid/TouchGesture.h"

class GameMapController;

class PlayerMapEditController : public engine::Behaviour, public ILevelBattle {
 public:
  // Length of the pointer rays.
  static constexpr float RayLength = 5000;

  std::unique_ptr<TouchGesture> touchGesture;
  // The lifted tile.
  engine::Ref<MapGridView> dragItem;
  bool isDragging = false;
  bool dragTime = false;
  // Height at which a dragged tile floats above its place.
  float offset_Y = 1;
  // The raised cells that cannot be reached; none outside the mode.
  std::optional<std::vector<std::shared_ptr<HexGridGroup>>> unReachGroup;

  bool isRunning() const { return isRunning_; }
  // The camera component's main camera.
  engine::Ref<engine::Camera> mainCamera() const;
  void SetmainCamera(engine::Ref<engine::Camera>) {}

  // ILevelBattle: only Prepare does anything (the first time).
  bool IsReady() const override { return isReady_; }
  void SetIsReady(bool value) override { isReady_ = value; }
  void OnLevelInit() override {}
  void LoadData() override {}
  void Prepare(std::function<void()> readyCall) override;
  void OnBattleBegin() override {}
  void OnBattleEnd(bool) override {}
  void OnLevelEnd(bool) override {}
  void OnUpdate() override {}
  void OnLateUpdate() override {}
  void Init() {}

  // Starts or stops the edit mode (a repeat only with allowRepeat).
  void ChangeRunningState(bool runState, bool allowRepeat);
  // Runs the action on every cell group of the map controller, in map order.
  void TraverseGroups(const std::function<void(HexGridGroup&)>& action);
  // Marks every raised cell that no map-edit path joins to the editor's fixed cell.
  void TraversePath();
  void FlushUnReachGroup();
  void ChangeArriveTag(bool isActive);
  // The layout may be saved: no raised cell is cut off.
  bool JudgeCanSave() const;
  // Exactly one touch on the screen.
  bool JudgeEffective() const;

  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag() {}
  // Puts a lifted tile down on its target and, in the mode, recomputes reachability.
  void PlaceGrid();
  // Lifts the top tile of the picked cell; false for no cell, an empty cell or the fixed cell.
  bool ClickT();
  // Where the lifted tile floats: above the cell under the pointer (a tile, else the water's
  // nearest cell), marking the target; (1, 1, 1) over nothing.
  engine::Vector3 GetMouseWorldPos();
  // The top tile of the group of the cell whose collider was hit.
  static bool GetGridView(const engine::Collider& collider, MapGridView*& view);

 protected:
  void Update() override;

 private:
  // The map controller's groups; null without a map controller.
  static GameMapController* Map();
  std::optional<engine::Ray> PointerRay() const;

  bool isRunning_ = false;
  bool isReady_ = false;
};
