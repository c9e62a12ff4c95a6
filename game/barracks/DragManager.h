#pragma once
// The player's pointer turned into unit moves on the player's island, polled once per frame by
// the game states: DragUnit in the lineup editor, DragUnitLobby in the lobby. A long press on a
// friendly unit picks it up; it follows the pointer lifted above the board and, released, moves
// to a free cell, swaps with another unit, merges into an equal one or goes back. In the editor a
// short tap lines the unit down, a unit released over the card strip becomes a card, and a press
// over the strip is a card gesture whose board position is reported. Everything that happens is
// published on the event bus; the army changes only through the barracks and the merges.
// Safe to poll before the level exists: without a camera, map or battle world nothing is picked.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

class MapGridView;
class BarracksManager;

namespace engine {
class Camera;
}  // namespace engine

namespace EasyBattleSystem {
class BattleWorld;
class UnitView;
namespace Data {
class UnitData;
}  // namespace Data
}  // namespace EasyBattleSystem

class DragManager {
 public:
  // Seconds a press on a unit must last to pick it up.
  static constexpr float LongPressSeconds = 0.35f;
  // Length of every pointer ray.
  static constexpr float RayLength = 1000.f;
  // Added to y by WorldPointToScreenPoint while the pointer is off the card strip.
  static constexpr float OffStripLift = 200.f;
  // The kind that never becomes a card.
  static constexpr int CastleBaseID = 1016;
  // Units above this level show no merge hints and no preview.
  static constexpr int MergeHintMaxLv = 4;
  static constexpr const char* MergeHintAddress = "ArmSynthesis_effect";
  static constexpr const char* ForestName = "Forest";
  // Cell marks: the picked unit's cell, an allowed drop target, a forest target.
  static constexpr engine::Color PickedCellColor{1.f, 0.92156863f, 0.015686275f, 1.f};
  static constexpr engine::Color TargetCellColor{0.f, 1.f, 0.f, 1.f};
  static constexpr engine::Color ForestCellColor{1.f, 0.f, 0.f, 1.f};

  DragManager() = default;

  // ---- State (one gesture at a time).
  // The current gesture began over the card strip; set at every press.
  static bool operationType;
  // The pointer is over the card strip.
  static bool inDrayScope;
  // The card strip's area, stored by the lineup editor.
  static engine::Ref<engine::ui::RectTransform> drayScope;
  // A long press on a picked unit was recognised: the unit follows the pointer.
  static bool isDragging;
  // Hit point minus the hit object's position, at the pick.
  static engine::Vector3 offset;
  static engine::Ref<EasyBattleSystem::UnitView> currentDrayUnitView;
  static engine::Vector3 currentDrayUnitStartPoint;
  // The cell last marked as a drop target, and the picked unit's own cell.
  static engine::Ref<MapGridView> lastChooseGrid;
  static engine::Ref<MapGridView> currentUnitViewGrid;
  // A press on the board is being timed.
  static bool isMousePressed;
  static float longPressDuration;
  static float currentTime;
  // The buttons-off message of the current drag was sent.
  static bool isSend;
  // The merge hints placed on cells.
  static std::vector<engine::Ref<engine::SceneObject>> highLightList;

  static const engine::Ref<EasyBattleSystem::UnitView>& CurrentDrayUnitView() { return currentDrayUnitView; }
  // The layers "Grid" and "Water".
  static int layersToDetect();
  static engine::Camera* mainCamera();
  static BarracksManager& barracksManager();
  // The level's battle world; null when there is none.
  static EasyBattleSystem::BattleWorld* battleWorld();
  // Fewer than two units are lined up.
  static bool isLastOneUnit();

  // Where battleWorld comes from; without a source it is the running level's battle world
  // (none before the level exists). Tests install their own.
  using BattleWorldSource = std::function<EasyBattleSystem::BattleWorld*()>;
  static void SetBattleWorldSource(BattleWorldSource source);

  // ---- Per-frame polls.
  // One frame of the lineup editor's gesture handling.
  static void DragUnit();
  // One frame of the lobby's gesture handling.
  static void DragUnitLobby();

  // Ends a gesture: both marks hidden, every gesture field but operationType back to idle, the
  // merge hints removed.
  static void Clean();
  // The pointer is over the card strip: its x in the strip's space is not left of the strip's
  // left edge (nothing else is tested); false without a strip.
  static bool MouseInitClickPosition();
  // The world point through the main camera into the rectangle's space (through the UI camera);
  // 200 higher while the pointer is off the strip.
  // Without a rectangle: the screen point (lifted alike).
  static engine::Vector2 WorldPointToScreenPoint(const engine::ui::RectTransform* rect, engine::Vector3 worldPoint);
  // "ArmSynthesis_effect" on the cell of every other lined-up unit of this kind and level; nothing
  // above level 4 or while hints stand.
  static void MergeUnitHighLight(int uniqueID, int baseId, int lv);
  static void CancelHighLight();
  // Other unique ids; same camp, kind and level.
  static bool UnitIsSame(const EasyBattleSystem::Data::UnitData* agentData,
                         const EasyBattleSystem::Data::UnitData* unitData);
  // Picks the friendly unit on the friendly cell the ray hits on "Grid"; true on success.
  static bool GetDrayUnit(const engine::Ray& ray);
  // Moves the picked unit with the pointer and marks the target cell.
  static void MoveDrayUnit(const engine::RaycastHit& hit);
  // Marks the cell under a dragged card.
  static void MoveDrayUnit1(const engine::RaycastHit& hit);
  // Publishes the unit under the pointer as the merge preview target.
  static void DisplayNextLevelInfo(const engine::RaycastHit& hit);
  // The drop of a dragged unit: on a cell (SwapUnit), or back to where it was picked up.
  static void ChangeDrayUnit(MapGridView* cell);
  // Moves, merges or swaps the dragged unit onto the cell, or puts it back.
  static void SwapUnit(MapGridView& cell);
  // Publishes UnitLineDownEvent for the picked unit and forgets it.
  static void LinDownUnit();
  static void SetDragUnitPosition(EasyBattleSystem::UnitView& unit, engine::Vector3 point);
  // The long-press clock of the current press.
  static void PressTime();
  // Colours the sprite on the first child of the cell's highlight and shows or hides it.
  static void HexGridShowColor(MapGridView* cell, bool visible, engine::Color colour);

  // The pointer's ray through the main camera; none without one.
  static std::optional<engine::Ray> PointerRay(engine::Vector2 screen);
  // A UI element that takes presses lies at the point: a press there is the UI's, and picks no
  // unit standing behind it.
  static bool IsOverUi(engine::Vector2 screen);
  // The cell of a hit on "Grid"; null for any other hit.
  static MapGridView* HitCell(const engine::RaycastHit& hit);
  // The island's scenery of the cell names a forest.
  static bool IsForest(const MapGridView& cell);

 private:
  static std::optional<engine::RaycastHit> Cast(engine::Vector2 screen, int mask);
  static EasyBattleSystem::UnitView* PickedUnit();
  static void ReturnToStart(EasyBattleSystem::UnitView& unit);
  static void MarkTarget(MapGridView& cell);
  // The preview of a hit on "Grid" (gridHit) over `cell`, or of any other hit.
  static void PreviewOn(bool gridHit, const MapGridView* cell);
};
