// The map editor's stack of tiles of one cell: the top floor from -1 to 0 to n, taking a tile off
// and putting one on within maxFloor, the invisible floor 0 standing in for an empty cell, and the
// skins and tags of the top tile.
#include "game/mapgrid/HexGridGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/mapgrid/MapGridView.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

using engine::LogLevel;
using engine::Vector2Int;
using engine::Vector3;
using engine::testutil::Near;

class HexGridGroupTest : public IslandFixture {
 protected:
  engine::Ref<MapGridView> Tile(const Vector3& at) {
    engine::Ref<engine::SceneObject> tile = te.Instantiate("HexGrid");
    tile->GetTransform().SetPosition(at);
    return tile->GetComponent<MapGridView>();
  }

  // A cell's group as the builder makes it: the invisible tile under floor 1 and `floors` tiles
  // stacked 0.5 apart from `at`.
  std::shared_ptr<HexGridGroup> Group(Vector2Int cell, int floors, const Vector3& at = {3, 0, 5}) {
    auto group = std::make_shared<HexGridGroup>();
    // 0.5 is the height of one floor, the same distance at which the tiles are stacked below.
    group->Init(cell, 0.5f);
    for (int f = 1; f <= floors; ++f) {
      // Floors count from 1, so floor f lies 0.5 * (f - 1) above the base: floor 1 at the base
      // itself, floor 2 half a unit higher.
      engine::Ref<MapGridView> tile = Tile(at + Vector3(0, 0.5f * static_cast<float>(f - 1), 0));
      tile->InitMapEdit(f, group, 0.5f);
      // The invisible tile shares the place of floor 1 and is registered before it, so the top
      // floor runs from -1 over 0 to 1. With floors at 0 the group gets no tile at all, not even
      // this one.
      if (f == 1) {
        engine::Ref<MapGridView> zero = Tile(at);
        zero->InitMapEdit(0, group, 0.5f);
        group->InitZeroFloor(zero);
        // Collider and mesh are both off, so the tile can neither be picked nor seen while real
        // floors cover it.
        zero->SetCollider(false);
        zero->SetMesh(false);
      }
      group->InitAddFloor(f, tile);
    }
    return group;
  }

  static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r->GetSceneObject().ActiveSelf(); }
  static bool ZeroShown(const HexGridGroup& g) { return g.gridGroup.at(0)->GetSceneObject().ActiveSelf(); }
};

TEST_F(HexGridGroupTest, TheTopFloorRunsFromMinusOneToZeroToTheFloorCount) {
  HexGridGroup group;
  group.Init({1, -1}, 0.5f);
  EXPECT_EQ(group.effectFloor, -1);
  EXPECT_FALSE(group.isForbbiden);
  EXPECT_EQ(group.maxFloor(), 1);
  EXPECT_EQ(group.GetEffectGrid(), nullptr);
  // With no tile to measure from, the position falls back to zero.
  EXPECT_EQ(group.GetEffectPos(false), Vector3::Zero());
  engine::Ref<MapGridView> zero = Tile({1, 0, 1});
  group.InitZeroFloor(zero);
  EXPECT_EQ(group.effectFloor, 0);
  EXPECT_TRUE(Near(group.GetEffectPos(false), {1, 0, 1})) << "floor 1 goes where the invisible tile is";
  engine::Ref<MapGridView> first = Tile({1, 0, 1});
  group.InitAddFloor(1, first);
  EXPECT_EQ(group.effectFloor, 1);
  EXPECT_EQ(group.GetEffectGrid(), first.Get());
  // The second tile for floor 1 is refused with a warning, and the first keeps its place.
  group.InitAddFloor(1, Tile({1, 0, 1}));
  EXPECT_EQ(group.GetEffectGrid(), first.Get()) << "a floor is added once";
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "has a tile on floor 1 already"));

  HexGridGroup editorCell;
  // Init marks this cell as forbidden from its coordinates alone; {1, -1} above stays free.
  editorCell.Init({2, 4}, 0.5f);
  EXPECT_TRUE(editorCell.isForbbiden);
}

TEST_F(HexGridGroupTest, AFullGroupRefusesAndAnEmptiedOneTakesATileWhereFloorOneWas) {
  std::shared_ptr<HexGridGroup> group = Group({1, -1}, 1);
  // Placed far away, so that a refused tile can be seen not to have moved.
  engine::Ref<MapGridView> visitor = Tile({9, 0, 9});
  EXPECT_FALSE(group->AddGrid(visitor)) << "maxFloor 1 is reached";
  EXPECT_TRUE(Near(visitor->GetTransform().Position(), {9, 0, 9}));

  EXPECT_TRUE(group->RemoveGrid());
  EXPECT_EQ(group->effectFloor, 0);
  EXPECT_TRUE(ZeroShown(*group)) << "an empty cell can still be picked";
  EXPECT_FALSE(group->gridGroup.contains(1));
  EXPECT_FALSE(group->RemoveGrid()) << "the invisible tile is never taken off";
  EXPECT_EQ(group->effectFloor, 0);

  EXPECT_TRUE(group->AddGrid(visitor));
  // The tile takes the place of the invisible one, which stands where the removed floor 1 was.
  EXPECT_TRUE(Near(visitor->GetTransform().Position(), {3, 0, 5}));
  EXPECT_EQ(group->effectFloor, 1);
  EXPECT_EQ(group->GetEffectGrid(), visitor.Get());
  EXPECT_FALSE(ZeroShown(*group));
  // With false the result is the place for the next tile, one floor height above the top: 0 + 0.5.
  // With true it is the top tile's own place.
  EXPECT_TRUE(Near(group->GetEffectPos(false), {3, 0.5f, 5})) << "the next floor goes on top";
  EXPECT_TRUE(Near(group->GetEffectPos(true), {3, 0, 5}));
}

TEST_F(HexGridGroupTest, MaxFloorAndStairsDecideWhatIsTaken) {
  std::shared_ptr<HexGridGroup> group = Group({1, -1}, 1);
  // Raising the limit to 2 leaves room for exactly one more tile. The third is refused.
  group->SetmaxFloor(2);
  engine::Ref<MapGridView> second = Tile({0, 0, 0});
  EXPECT_TRUE(group->AddGrid(second));
  EXPECT_TRUE(Near(second->GetTransform().Position(), {3, 0.5f, 5}));
  EXPECT_FALSE(group->AddGrid(Tile({0, 0, 0})));

  std::shared_ptr<HexGridGroup> stairs = Group({2, -1}, 1);
  // Five floors would leave plenty of room, so the refusal below can only come from the stair
  // entry.
  stairs->SetmaxFloor(5);
  stairs->stair.push_back(3);
  EXPECT_FALSE(stairs->AddGrid(Tile({0, 0, 0}))) << "a group with stairs takes no floor";
}

TEST_F(HexGridGroupTest, TheTopTileTakesTheSkinExceptOnTheEditorsCell) {
  std::shared_ptr<HexGridGroup> group = Group({1, -1}, 2);
  group->SetColliderState(true);
  // Only floor 2, the top, changes. The floor beneath and the invisible tile keep None.
  group->FlushSKin(GridEditState::Select);
  EXPECT_EQ(group->gridGroup.at(2)->selectState, GridEditState::Select);
  EXPECT_TRUE(Shown(group->gridGroup.at(2)->gridSkin));
  EXPECT_EQ(group->gridGroup.at(1)->selectState, GridEditState::None);
  EXPECT_EQ(group->gridGroup.at(0)->selectState, GridEditState::None);
  EXPECT_FALSE(Shown(group->gridGroup.at(1)->gridSkin));

  std::shared_ptr<HexGridGroup> editorCell = Group({2, 4}, 1);
  // On the editor's cell the call does nothing: neither the state nor the visible skin changes.
  editorCell->FlushSKin(GridEditState::Select);
  EXPECT_EQ(editorCell->gridGroup.at(1)->selectState, GridEditState::None);
  EXPECT_FALSE(Shown(editorCell->gridGroup.at(1)->gridSkin));
  editorCell->SetForbidTag(true);
  EXPECT_TRUE(Shown(editorCell->gridGroup.at(1)->forbidTag));
  group->SetForbidTag(true);
  EXPECT_FALSE(Shown(group->gridGroup.at(2)->forbidTag)) << "only the editor's cell is marked";
  // Only the invisible tile is left now, and the tag must not appear on it.
  editorCell->RemoveGrid();
  editorCell->SetForbidTag(true);
  EXPECT_FALSE(Shown(editorCell->gridGroup.at(0)->forbidTag)) << "an empty editor cell is left alone";
}

TEST_F(HexGridGroupTest, TheArrivalTagShowsOnTheTopTileOnly) {
  std::shared_ptr<HexGridGroup> group = Group({1, -1}, 2);
  group->SetArrivalTag(true);
  EXPECT_TRUE(Shown(group->gridGroup.at(2)->arrivalTag));
  EXPECT_FALSE(Shown(group->gridGroup.at(1)->arrivalTag));
  EXPECT_FALSE(Shown(group->gridGroup.at(0)->arrivalTag));
  // Passing false takes the tag off the same top tile again.
  group->SetArrivalTag(false);
  EXPECT_FALSE(Shown(group->gridGroup.at(2)->arrivalTag));
}

TEST_F(HexGridGroupTest, TheInvisibleTileShowsOnlyWhileTheEditorRunsOnAnEmptyCell) {
  std::shared_ptr<HexGridGroup> group = Group({1, -1}, 1);
  EXPECT_FALSE(ZeroShown(*group));
  // Removing the last floor shows the invisible tile by itself, so the next line has something to
  // hide.
  group->RemoveGrid();
  group->SetColliderState(false);
  EXPECT_FALSE(ZeroShown(*group));
  // The tile comes back only because the cell is still empty.
  group->SetColliderState(true);
  EXPECT_TRUE(ZeroShown(*group));
}

}  // namespace
}  // namespace leveltest
