#pragma once
// The island map controller (scene object "MapRoot/IslandRoot"), the second level manager: builds
// the two islands of a level as stacks of hex tiles (the player's from the stored layout, the
// enemy's from the terrain table of the player's level) with their stairs, scenery, edit groups,
// shake records and path nodes; answers cell queries, recolours tiles by camp or winner, and
// tears the terrain down when the level ends.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/hex/Layout.h"
#include "game/level/CellMap.h"
#include "game/level/EmCampType.h"
#include "game/level/ILevelBattle.h"
#include "game/level/IslandShakeBase.h"
#include "game/mapgrid/HexGridGroup.h"
#include "game/mapgrid/MapGridCreateInfo.h"
#include "game/mapgrid/MapGridView.h"

class GameMapController : public engine::Behaviour, public ILevelBattle {
 public:
  // The tile template, the stair template and the tile materials' camp names.
  static constexpr const char* HexGridAddress = "HexGrid";
  static constexpr const char* StairAddress = "ChestStair";
  // More floors than this in a cell text are cut to it (logged).
  static constexpr int MaxCellFloors = 16;

  // The map controller of the running level module; null when there is none.
  static GameMapController* OfLevel();

  // Root of the enemy island's tiles.
  engine::Ref<engine::Transform> hexGridParentTran;
  // Root of the player island's tiles; the island effects move it.
  engine::Ref<engine::Transform> playerHexParent;
  // Children of the two roots where the battle world puts the unit models.
  engine::Ref<engine::Transform> playerUnitsParent;
  engine::Ref<engine::Transform> enemyUnitsParent;

  // The top tile's view of every cell, both islands.
  CellMap<engine::Ref<MapGridView>> mapGridViews;
  std::vector<engine::Ref<engine::SceneObject>> stairObjs;
  Layout hexLayout;
  std::vector<MapGridCreateInfo> EnemyTerrain;
  std::vector<MapGridCreateInfo> PlayerTerrain;
  // The edit group of every player cell.
  CellMap<std::shared_ptr<HexGridGroup>> mapGridGroups;
  // The shake record of every cell, both islands.
  CellMap<std::shared_ptr<IslandShakeBase>> mapGridForShake;
  // The tile's size, measured from the first tile's renderer bounds; -1 until then.
  float HexGrid_height = -1;

  // The scenery asset name of every cell that has one, both islands.
  const CellMap<std::string>& mapScenery() const { return mapScenery_; }
  CellMap<std::string>& mapScenery() { return mapScenery_; }
  float HexGrid_width() const { return hexGridWidth_; }
  float HexGrid_length() const { return hexGridLength_; }

  // ILevelBattle.
  bool IsReady() const override { return isReady_; }
  void SetIsReady(bool value) override { isReady_ = value; }
  void OnLevelInit() override;
  void LoadData() override;
  void Prepare(std::function<void()> readyCall) override;
  void OnBattleBegin() override {}
  void OnBattleEnd(bool isWin) override;
  void OnLevelEnd(bool enteredBattle) override;
  void OnUpdate() override {}
  void OnLateUpdate() override {}

  // Builds both islands unless tiles stand (then recolours them by camp), then splits them.
  void LoadTerrain();
  // Every build record: the player's cells in stored order, then the enemy's in table order.
  std::vector<MapGridCreateInfo> ParseTerrain();
  void ParsePlayerTerrainNegativeCoordinate();
  // The cells of the terrain table of the player's level ("ConfIsLandTerrain" + terrain id),
  // within the terrain's column count.
  void ParseConfigTerrain(std::vector<MapGridCreateInfo>& terrainList, EmCampType campType);

  void CreateHexGridTetris(std::vector<MapGridCreateInfo> gridInfoList, const CellMap<std::string>& paresScenery);
  void CreatOneGridTetris(const Layout& layout, const MapGridCreateInfo& gridInfo, const std::string& sceneryName);
  // One tile of floor `floor` of cell (r, q), placed and named "r,q,-r-q"; unset (logged) without
  // the template.
  engine::Ref<engine::SceneObject> CreatSingleGrid(const Layout& layout, int r, int q,
                                                   engine::Ref<engine::Transform> parent, int floor);
  // The scenery on the tile's anchor "HexGridScene"; unset for no name or no such asset.
  engine::Ref<engine::SceneObject> CreateScenery(engine::Ref<engine::Transform> parentTran, std::string_view name);
  // A stair at `pos` turned by a yaw of d × 60 + 150 degrees; unset for d = 0.
  engine::Ref<engine::SceneObject> CreatSingleStair(engine::Ref<engine::Transform> parent, engine::Vector3 pos,
                                                    int diriction);
  // Measures the tile size from the first tile (only while unmeasured).
  void SetHexGrid_height(const engine::SceneObject& tile);

  // The view of the first free player cell (visible, without scenery, walk layer 1); null if none.
  MapGridView* GetFreeGridView();
  bool GridIsEmpty(const MapGridView& view);
  void SetMapGridCampColor();
  void SetMapGridWinnerColor(bool isWin);

  // Destroys every tile of both roots (the unit parents stay) and empties the cell containers.
  void DestroyTerrain_New();
  void DestroyTerrain();
  void SwitchIsland(int index);
  // [hexGridParentTran, playerHexParent].
  std::vector<engine::Ref<engine::Transform>> GetGridParent() const { return {hexGridParentTran, playerHexParent}; }
  const Layout& GetLayout() const { return hexLayout; }

  // Without a caller in the game.
  void ParsePlayerTerrain();
  CellMap<std::string> ParesScenery();
  static engine::Vector2 GetOffset(int row, int col, float size);

  // One cell text "floor;stairs;scenery" as the enemy parser reads it: none for "999".
  struct CellText {
    int floor = 1;
    std::vector<int> stairs;
    std::string scenery;
  };
  static std::optional<CellText> ParseCellText(std::string_view text);

 private:
  MapGridCreateInfo* PlayerRecord(engine::Vector2Int cell);
  // True when the node of the cell walks on layer 1.
  static bool Walkable(engine::Vector2Int cell);

  bool isReady_ = false;
  CellMap<std::string> mapScenery_;
  float hexGridWidth_ = -1;
  float hexGridLength_ = -1;
};
