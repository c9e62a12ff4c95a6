// A tile's view: the edit skin by state, the debug texts, lifting and placing with the collider's
// layers, and the camp switch (at once, or shrink, swap and grow; the forest's season swapped
// each time; completing the switch by its target swaps once).
#include "game/mapgrid/MapGridView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/physics/Layers.h"
#include "engine/tween/TweenApi.h"
#include "game/config/ConstUtils.h"
#include "game/mapgrid/HexGridGroup.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

using engine::Color;
using engine::Vector3;
using engine::testutil::Near;

// Seconds per step. The animation tests count in steps: 4 steps are 0.2 s, the end of the
// shrinking, and 8 steps are 0.4 s, the end of the whole switch.
constexpr float kFrame = 0.05f;

class MapGridViewTest : public IslandFixture {
 protected:
  MapGridViewTest() : IslandFixture(ShippedAssets(kFrame)) {}

  // Makes a fresh tile from the HexGrid template. The cell is set at once because the shade of the
  // camp's material depends on it: the tests find the deep shade at (0, 0), the normal one at (1,
  // 0) and the base one at (2, 0).
  MapGridView& Tile(engine::Vector2Int cell = {0, 0}) {
    engine::Ref<engine::SceneObject> tile = te.Instantiate("HexGrid");
    MapGridView& view = *tile->GetComponent<MapGridView>();
    view.HexPos = cell;
    return view;
  }
  static std::string Material(const MapGridView& v) {
    // A renderer without a material gives "none", so a missing one fails a comparison by name and
    // does not crash the test.
    const engine::Ref<engine::Material> m = v.meshRenderer->SharedMaterial();
    return m ? m->Name() : "none";
  }
  // The live sceneries on the tile's anchor.
  static std::vector<std::string> Scenery(const MapGridView& v) {
    return Children(*MapGridView::SceneryAnchor(v.GetSceneObject()));
  }
  static engine::Transform& Model(const MapGridView& v) { return *MapGridView::Model(v.GetSceneObject()); }
};

// ---- The edit skin.

struct SkinCase {
  std::string name;
  GridEditState state;
  // Whether the skin's object is active. The colour is checked even for a hidden skin, as hiding
  // leaves it as it was.
  bool shown;
  Color colour;
};

void PrintTo(const SkinCase& c, std::ostream* os) {
  *os << c.name;
}

class SkinStateTest : public MapGridViewTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinStateTest, EachStateShowsItsSkinInItsColour) {
  const SkinCase& c = GetParam();
  MapGridView& view = Tile();
  // A new tile starts in Select, and repeating the present state does nothing, so the tile has to
  // leave the tested state before it enters it. For Select the way is UnSelect, UnSelect again
  // without effect, then Select. For UnSelect it is UnSelect, None, UnSelect.
  view.FlushSkinState(GridEditState::UnSelect);  // shown, away from the state under test
  view.FlushSkinState(c.state == GridEditState::UnSelect ? GridEditState::None : view.selectState);
  view.FlushSkinState(c.state);
  EXPECT_EQ(view.selectState, c.state);
  EXPECT_EQ(view.gridSkin->GetSceneObject().ActiveSelf(), c.shown);
  EXPECT_EQ(view.gridSkin->Color(), c.colour);
}

// None only hides the skin, which is why it still has the pale white of the UnSelect before it.
// The odd fractions are colour bytes divided by 255: 200 gives 0.78431374 and 235 gives
// 0.92156863. A value outside the enumeration shows the skin in full white.
INSTANTIATE_TEST_SUITE_P(
    States, SkinStateTest,
    ::testing::Values(
        SkinCase{"NoneHides", GridEditState::None, false, {1, 1, 1, 0.4f}},
        SkinCase{"UnSelectShowsWhite", GridEditState::UnSelect, true, {1, 1, 1, 0.4f}},
        SkinCase{"SelectShowsYellow", GridEditState::Select, true, {1, 0.92156863f, 0.015686275f, 0.78431374f}},
        SkinCase{"ForbiddenShowsRed", GridEditState::Forbidden, true, {1, 0, 0, 0.78431374f}},
        SkinCase{"AnyOtherKeepsTheSkinInWhite", static_cast<GridEditState>(7), true, {1, 1, 1, 1}}),
    [](const auto& p) { return p.param.name; });

TEST_F(MapGridViewTest, TheSameSkinStateChangesNothingAndFloorZeroLiesOnTheWater) {
  MapGridView& view = Tile();
  EXPECT_EQ(view.selectState, GridEditState::Select) << "by construction";
  // Green belongs to no state. If the repeated call set the colour again, the skin would turn
  // yellow and the check would fail.
  view.gridSkin->SetColor(Color::Green());
  view.FlushSkinState(GridEditState::Select);
  EXPECT_EQ(view.gridSkin->Color(), Color::Green());

  // The height from the template. On floor 0 the skin sinks by the 0.5 passed as the last
  // argument, while the tile on floor 2 keeps the template's height.
  const float skinY = view.gridSkin->GetTransform().Position().y;
  auto group = std::make_shared<HexGridGroup>();
  group->Init({0, 0}, 0.5f);
  view.InitMapEdit(0, group, 0.5f);
  EXPECT_EQ(view.floor(), 0);
  EXPECT_EQ(view.group(), group.get());
  EXPECT_EQ(view.selectState, GridEditState::None);
  EXPECT_FLOAT_EQ(view.gridSkin->GetTransform().Position().y, skinY - 0.5f);
  MapGridView& upper = Tile();
  upper.InitMapEdit(2, group, 0.5f);
  EXPECT_FLOAT_EQ(upper.gridSkin->GetTransform().Position().y, skinY);
}

TEST_F(MapGridViewTest, DebugTextsShowTheCellAndTheWalkLayerOnlyWhenSwitchedOn) {
  MapGridView& quiet = Tile();
  quiet.Init(3, -2, 1, {}, EmCampType::Friend, true, "");
  quiet.RefreshWalkLayer(1000);
  EXPECT_FALSE(quiet.textLayout->GetSceneObject().ActiveSelf());
  EXPECT_EQ(quiet.textLayer->Text(), "");

  MapGridView& debug = Tile();
  // Set before Init, which decides there whether the texts are shown.
  debug.ShowDebugInfo = true;
  debug.Init(3, -2, 2, {1, 4}, EmCampType::Enemy, false, "Forest_ice");
  EXPECT_EQ(debug.HexPos, (engine::Vector2Int{3, -2}));
  EXPECT_EQ(debug.Floor, 2);
  EXPECT_EQ(debug.Stairs, (std::vector<int>{1, 4}));
  EXPECT_EQ(debug.CampType, EmCampType::Enemy);
  EXPECT_FALSE(debug.IsVisible);
  EXPECT_EQ(debug.Scene, "Forest_ice");
  EXPECT_TRUE(debug.textLayout->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(debug.textLayer->GetSceneObject().ActiveSelf());
  EXPECT_EQ(debug.textLayout->Text(), "3,-2");
  debug.RefreshWalkLayer(2);
  EXPECT_EQ(debug.textLayer->Text(), "2");
  EXPECT_EQ(debug.textLayer->Color(), Color::Red());

  // The text is optional, so refreshing the walk layer without it must pass quietly and log no
  // warning.
  debug.textLayer = {};  // a template without the text
  debug.RefreshWalkLayer(1);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(MapGridViewTest, LiftingTakesTheTileOffAndPlacingPutsItOnItsTarget) {
  auto home = std::make_shared<HexGridGroup>();
  home->Init({0, -1}, 0.5f);
  MapGridView& zero = Tile();
  // The zero floor goes in first; the tile added after it is floor 1, so the group counts one
  // floor until the tile is lifted.
  home->InitZeroFloor(engine::MakeRef(zero));
  MapGridView& tile = Tile();
  tile.InitMapEdit(1, home, 0.5f);
  home->InitAddFloor(1, engine::MakeRef(tile));
  tile.SetArrivalTag(true);
  engine::SceneObject& collider = tile._collider->GetSceneObject();
  EXPECT_EQ(collider.Layer(), engine::Layers::FromName("Grid"));

  // Lifting does three things at once: the group loses the floor, the arrival mark goes, and the
  // collider moves to another layer so that a ray for tiles meets the cells below instead of the
  // tile in hand.
  tile.SetUp();
  EXPECT_EQ(home->effectFloor, 0);
  EXPECT_FALSE(tile.isArrival);
  EXPECT_EQ(collider.Layer(), MapGridView::LiftedLayer) << "a lifted tile is not picked";

  auto target = std::make_shared<HexGridGroup>();
  target->Init({1, -1}, 0.5f);
  MapGridView& targetZero = Tile();
  // Moved away from the origin, so that the position checked below can only come from the target
  // group.
  targetZero.GetTransform().SetPosition({2, 0, 2});
  target->InitZeroFloor(engine::MakeRef(targetZero));
  // PlaceTarget works from the target set here and clears it afterwards. The target becomes the
  // tile's group, and the first floor lies at the place of the zero tile.
  tile.SettargetGroup(target);
  tile.PlaceTarget();
  EXPECT_EQ(target->effectFloor, 1);
  EXPECT_EQ(tile.group(), target.get());
  EXPECT_EQ(tile.targetGroup(), nullptr);
  EXPECT_TRUE(Near(tile.GetTransform().Position(), {2, 0, 2}));
  EXPECT_EQ(collider.Layer(), engine::Layers::FromName("Grid")) << "back where the editor picks tiles";
}

// ---- The camp switch.

TEST_F(MapGridViewTest, AtOnceTheCampsMaterialShowsAndTheForestSwapsItsSeason) {
  MapGridView& view = Tile({2, 0});
  MapGridView::CreateScenery(MapGridView::SceneryAnchor(view.GetSceneObject()), "Forest_ice");
  // The three flags ask for the player's camp or the other, for a switch at once instead of an
  // animated one, and for a switch even if the tile has that camp already. The forest swap follows
  // the number of switches and not the camp: ice turns to green here, and green to ice at the next
  // call.
  view.SwitchMaterial(false, true, false);
  EXPECT_FALSE(view.isPlayer);
  EXPECT_EQ(Material(view), "Ice_Grass") << "(2, 0): the base shade";
  // A frame has to pass before the scenery is read, so that the forest just replaced is gone from
  // the anchor.
  te.Step();
  EXPECT_EQ(Scenery(view), std::vector<std::string>{"Forest_green(Clone)"});
  view.SwitchMaterial(true, true, false);
  EXPECT_TRUE(view.isPlayer);
  EXPECT_EQ(Material(view), "Farm_Grass") << "(2, 0): the base shade";
  EXPECT_TRUE(view.playerMaterial && view.enemyMaterial_Normal) << "all six loaded";
  te.Step();
  EXPECT_EQ(Scenery(view), std::vector<std::string>{"Forest_ice(Clone)"});
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(MapGridViewTest, TheSameCampChangesNothingUnlessAllowed) {
  MapGridView& view = Tile({1, 0});
  view.SwitchMaterial(true, false, false);
  EXPECT_FALSE(view.playerMaterial) << "nothing was even loaded";
  // KillByTarget gives the number of animations it ended, so zero means that none was started.
  EXPECT_EQ(engine::tween::KillByTarget(Model(view)), 0) << "no animation";
  view.SwitchMaterial(true, false, true);
  // Passing true completes the animation instead of dropping it, and the material swap inside it
  // still takes place. That is why the next line can expect the new material without any step.
  EXPECT_GT(engine::tween::KillByTarget(Model(view), true), 0) << "allowed: animated although the camp is the same";
  EXPECT_EQ(Material(view), "Farm_GrassNormal");
}

TEST_F(MapGridViewTest, ACampSwitchShrinksSwapsAndGrowsBack) {
  MapGridView& view = Tile({0, 1});
  // The tile begins in the player's camp, so the last flag is needed to have the player's material
  // on it before the real switch.
  view.SwitchMaterial(true, true, true);
  engine::Ref<engine::Transform> anchor = MapGridView::SceneryAnchor(view.GetSceneObject());
  MapGridView::CreateScenery(anchor, "Forest_green");
  const Vector3 rest = Model(view).LocalScale();

  view.SwitchMaterial(false, false, false);
  // 0.15 s, one step short of the end of the shrinking.
  te.Step(3);
  EXPECT_EQ(Material(view), "Farm_Grass") << "not swapped before the model is small";
  te.Step();  // 0.2 s: shrunk, swapped
  EXPECT_TRUE(Near(Model(view).LocalScale(), rest * 0.3f));
  EXPECT_EQ(Material(view), "Ice_Grass") << "(0, 1): odd row, m = 1, the base shade";
  EXPECT_TRUE(Near(anchor->LocalScale(), Vector3(0.3f, 0.3f, 0.3f)));
  te.Step(4);  // 0.4 s
  EXPECT_TRUE(Near(Model(view).LocalScale(), rest));
  ASSERT_EQ(Scenery(view), std::vector<std::string>{"Forest_ice(Clone)"});
  // A new forest is added as the last child of the anchor.
  const engine::Transform& forest = anchor->GetChild(anchor->ChildCount() - 1);
  // It was created while the anchor stood at 0.3 of its size, so its own scale must make up for
  // that or it would end up too small or too large.
  EXPECT_TRUE(Near(forest.LossyScale(), Vector3::One())) << "the new forest keeps its own size";
  EXPECT_TRUE(Near(forest.LocalPosition(), ConstUtils::SceneryPoint));
}

TEST_F(MapGridViewTest, CompletingASwitchByItsTargetSwapsOnce) {
  MapGridView& view = Tile({0, 0});
  MapGridView::CreateScenery(MapGridView::SceneryAnchor(view.GetSceneObject()), "Forest_ice");
  view.SwitchMaterial(false, false, false);
  // 0.1 s, still within the shrinking, so the swap has not happened yet.
  te.Step(2);
  engine::tween::KillByTarget(Model(view), true);
  EXPECT_EQ(Material(view), "Ice_GrassDeep");
  // Half a second is longer than the whole animation. If the swap were still pending it would run
  // now and turn the forest back to ice, so green shows that it ran just once.
  te.Step(10);
  EXPECT_EQ(Scenery(view), std::vector<std::string>{"Forest_green(Clone)"});

  // A second switch while the first runs completes the first, then plays its own.
  view.SwitchMaterial(true, false, false);
  te.Step(2);
  // The tile was asked for the player's camp two steps earlier. Starting this switch completes
  // that one, but its swap reads the camp as it is now, so the player's material never appears.
  // The forest changes in both swaps.
  view.SwitchMaterial(false, false, false);
  EXPECT_EQ(Material(view), "Ice_GrassDeep") << "the first completed on the spot, with the camp now asked for";
  te.Step(10);
  EXPECT_EQ(Material(view), "Ice_GrassDeep");
  EXPECT_EQ(Scenery(view), std::vector<std::string>{"Forest_green(Clone)"}) << "one swap per switch: ice, then green";
  EXPECT_TRUE(Near(Model(view).LocalScale(), Vector3::One()));
}

TEST_F(MapGridViewTest, TwoSwapsInOneFrameLeaveOneForest) {
  MapGridView& view = Tile({0, 0});
  MapGridView::CreateScenery(MapGridView::SceneryAnchor(view.GetSceneObject()), "Forest_ice");
  // The first call needs the last flag because the tile already has the player's camp. After two
  // swaps the forest is ice again, so the sign of a fault would be a second entry in the list, not
  // another name.
  view.SwitchMaterial(true, true, true);
  view.SwitchMaterial(false, true, true);
  te.Step();
  EXPECT_EQ(Scenery(view), std::vector<std::string>{"Forest_ice(Clone)"});
}

}  // namespace
}  // namespace leveltest
