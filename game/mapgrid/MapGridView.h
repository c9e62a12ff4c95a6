#pragma once
// One hex tile of an island (template "HexGrid"): the cell, floor and stairs, the camp and its
// material in three shades, the scenery, the drag highlight, and the map editor's skin and tags.
// The tile's first child is its model: it holds the mesh (whose first child carries the tile's
// collider) and the scenery anchor "HexGridScene".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2Int.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/EmCampType.h"
#include "game/mapgrid/GridEditState.h"

class HexGridGroup;

class MapGridView : public engine::Behaviour {
 public:
  // Layers of the tile's collider: at rest (picked by the map editor) and lifted.
  static int RestLayer();
  static constexpr int LiftedLayer = 19;

  engine::Vector2Int HexPos;
  // The cell's floor count (on the top tile).
  int Floor = 0;
  std::vector<int> Stairs;
  EmCampType CampType = EmCampType::None;
  bool IsVisible = false;
  // The drag highlight; its first child carries the sprite the drag code colours.
  engine::Ref<engine::SceneObject> effect;
  // Debug display of the walk layer and of the cell.
  engine::Ref<engine::TextMesh> textLayer;
  engine::Ref<engine::TextMesh> textLayout;
  bool ShowDebugInfo = false;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::SpriteRenderer> gridSkin;
  engine::Ref<engine::SpriteRenderer> forbidTag;
  engine::Ref<engine::SpriteRenderer> arrivalTag;
  GridEditState selectState = GridEditState::Select;
  bool isArrival = false;
  engine::Ref<engine::Material> enemyMaterial;
  engine::Ref<engine::Material> playerMaterial;
  engine::Ref<engine::Material> enemyMaterial_Deep;
  engine::Ref<engine::Material> playerMaterial_Deep;
  engine::Ref<engine::Material> enemyMaterial_Normal;
  engine::Ref<engine::Material> playerMaterial_Normal;
  std::string enemyMaterial_Name = "Ice_Grass";
  std::string playerMaterial_Name = "Farm_Grass";
  // The material shown is the player's.
  bool isPlayer = true;
  std::string Scene;

  // This tile's floor in its group (0 for the invisible tile).
  int floor() const { return floor_; }
  void Setfloor(int value) { floor_ = value; }
  // The group the tile belongs to (player cells only).
  HexGridGroup* group() const { return group_.get(); }
  const std::shared_ptr<HexGridGroup>& groupPtr() const { return group_; }
  void Setgroup(std::shared_ptr<HexGridGroup> value) { group_ = std::move(value); }
  // The group a dragged tile will be put on.
  HexGridGroup* targetGroup() const { return targetGroup_.get(); }
  void SettargetGroup(std::shared_ptr<HexGridGroup> value) { targetGroup_ = std::move(value); }

  void Init(int col, int row, int floor, std::vector<int> stairs, EmCampType camp, bool isVisible, std::string scene);
  void SetHexPos(engine::Vector2Int cell) { HexPos = cell; }
  // Shows the walk layer on the debug text (black for 1, red otherwise) when ShowDebugInfo.
  void RefreshWalkLayer(int walkLayer);
  void InitMapEdit(int floor, std::shared_ptr<HexGridGroup> group, float height);
  // Enables or disables the mesh renderer.
  void SetMesh(bool isActive);
  // Shows or hides the tile's whole scene object.
  void SetCollider(bool isActive);
  void FlushSkinState(GridEditState state);
  void SetForbidTag(bool isActive);
  void SetArrivalTag(bool isActive);
  // Lifts the tile off its group for dragging.
  void SetUp();
  // Puts the dragged tile onto its target group.
  void PlaceTarget();
  void SetTarget(std::shared_ptr<HexGridGroup> target) { targetGroup_ = std::move(target); }
  // Shows the material of a camp: at once (isNow) or by shrinking, swapping and growing the
  // model. Nothing when the camp is already shown, unless `allow`.
  void SwitchMaterial(bool isPlayer, bool isNow, bool allow);
  // The current camp's material by cell shade, and the scenery's season swapped.
  void ChangeMaterial();

  // A new instance of the named scenery asset under `parentTran` at ConstUtils::SceneryPoint;
  // none for an empty name, or (logged) a name that is not an asset.
  static engine::Ref<engine::SceneObject> CreateScenery(engine::Ref<engine::Transform> parentTran,
                                                        std::string_view name);
  // The tile's model, its first child; unset without children.
  static engine::Ref<engine::Transform> Model(const engine::SceneObject& tile);
  // The scenery anchor "HexGridScene" under the tile's model; unset when missing.
  static engine::Ref<engine::Transform> SceneryAnchor(const engine::SceneObject& tile);
  // The collider three levels below the tile (first child of the first child of the first child).
  static engine::Ref<engine::Collider> TileCollider(const engine::SceneObject& tile);
  // The view of the tile whose collider sits at `hit`: three levels above it; unset when the
  // chain is shorter or carries no view.
  static engine::Ref<MapGridView> FromColliderTransform(const engine::Transform& hit);

 private:
  // Loads the six camp materials by name (a missing one logged).
  void LoadMaterials();
  engine::Ref<engine::Material> PickMaterial() const;
  // The first child of the anchor not being destroyed; unset when none.
  static engine::Ref<engine::Transform> FirstScenery(const engine::Transform& anchor);

  int floor_ = 0;
  std::shared_ptr<HexGridGroup> group_;
  std::shared_ptr<HexGridGroup> targetGroup_;
};
