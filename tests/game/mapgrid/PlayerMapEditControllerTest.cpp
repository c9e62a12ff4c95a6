// The map-edit controller: its level hooks (ready once), the edit mode that is never started in
// play (input changes nothing then), reachability from the editor's fixed cell (2, 4) over the
// map-edit walk layer, and lifting a tile with one finger, dragging it over cells or water and
// dropping it (home again over a full cell).
#include "game/mapgrid/PlayerMapEditController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridManager.h"
#include "game/shell/CameraComponent.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

using engine::Vector2Int;
using engine::Vector3;
using engine::testutil::Near;

// Cells around the editor's cell (2, 4); (0, 4) joins it only through (1, 4).
std::vector<UserUnitGridData> EditIsland() {
  // A row of four cells with one neighbour on each side of (2, 4). Emptying (1, 4) is therefore
  // enough to cut the island in two.
  return {PlayerCell(0, 4), PlayerCell(1, 4), PlayerCell(2, 4), PlayerCell(3, 4), PlayerCell(2, 3), PlayerCell(2, 5)};
}

class PlayerMapEditControllerTest : public IslandFixture {
 protected:
  void SetUp() override {
    IslandFixture::SetUp();
    Build(EditIsland(), {"999,999,999,999,1;0"}, 5);
    // Added after the island has been built, so the controller finds its cells and groups in
    // place.
    edit = engine::MakeRef(te.Create("MapRootPlayerMapEditController")->AddComponent<PlayerMapEditController>());
    // The scene camera above the player's island, looking down at it.
    engine::Ref<engine::SceneObject> eye = te.Create("TouchCamera");
    engine::Camera& camera = eye->AddComponent<engine::Camera>();
    // The tests point at tiles through screen points, and these depend on a main camera that sees
    // the whole island. It is moved before it is turned, because the direction is worked out from
    // where it stands.
    camera.isMain = true;
    eye->GetTransform().SetPosition({-0.5f, 8, -4});
    eye->GetTransform().LookAt(View({2, 4}).GetTransform().Position());
    CameraComponent& cameras = client->AddComponent<CameraComponent>();
    cameras.SetMainCamera(engine::MakeRef(camera));
    GameClient::SetCamera(engine::MakeRef(cameras));
    // Water under the island.
    engine::Ref<engine::SceneObject> water = te.Create("Water");
    water->SetLayer(engine::Layers::FromName("Water"));
    water->GetTransform().SetPosition({0, -0.6f, 0});
    // The box is 0.2 high around y = -0.6, so its top lies at -0.5, the height the water test aims
    // at. It reaches far beyond the island on all sides.
    water->AddComponent<engine::BoxCollider>().size = {40, 0.2f, 40};
  }

  // The result of Find is dereferenced without a check, so the cell must belong to the island.
  HexGridGroup& Group(Vector2Int cell) { return **mapMgr->mapGridGroups.Find(cell); }
  // The layer of the walk node, which decides whether a path may cross the cell. It is not the
  // physics layer of the tile's collider.
  int Layer(Vector2Int cell) { return HexGridManager::GetHexNode(cell)->walkLayer; }
  static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r->GetSceneObject().ActiveSelf(); }
  // The point has to be in the camera's view, as the result is dereferenced directly.
  engine::Vector2 ScreenOf(const Vector3& world) { return *engine::input::ScriptedInput::ScreenPointOf(world); }
  engine::Vector2 ScreenOfCell(Vector2Int cell) { return ScreenOf(View(cell).GetTransform().Position()); }

  engine::Ref<PlayerMapEditController> edit;
};

TEST_F(PlayerMapEditControllerTest, ItsLevelHooksOnlyGetReadyOnce) {
  int calls = 0;
  edit->Prepare([&calls] { ++calls; });
  edit->Prepare([&calls] { ++calls; });
  EXPECT_TRUE(edit->IsReady());
  EXPECT_EQ(calls, 1) << "a later Prepare finds it ready and calls nothing back";
  // The level's hooks run in their usual order and leave the controller ready but not running;
  // only ChangeRunningState starts the edit mode.
  edit->OnLevelInit();
  edit->LoadData();
  edit->OnBattleBegin();
  edit->OnBattleEnd(true);
  edit->OnLevelEnd(true);
  EXPECT_TRUE(edit->IsReady());
  EXPECT_FALSE(edit->isRunning());
}

TEST_F(PlayerMapEditControllerTest, OutsideTheEditModeInputChangesNothing) {
  const Vector3 at = View({3, 4}).GetTransform().Position();
  // The same press, move and release as in the dragging tests below. Here the tile, its group, the
  // walk layer and the marks all have to stay as they were.
  const int finger = te.Input().Press(ScreenOfCell({3, 4}));
  te.Step();
  te.Input().Move(finger, ScreenOfCell({1, 4}));
  te.Step();
  te.Input().Release(finger);
  te.Step(2);
  EXPECT_FALSE(edit->isDragging);
  EXPECT_FALSE(edit->dragItem);
  EXPECT_TRUE(Near(View({3, 4}).GetTransform().Position(), at));
  EXPECT_EQ(Group({3, 4}).effectFloor, 1);
  EXPECT_EQ(Layer({3, 4}), ConstUtils::HexGrid_WalkLayer);
  EXPECT_FALSE(edit->unReachGroup);
}

TEST_F(PlayerMapEditControllerTest, ARaisedCellCutOffFromTheEditorsCellIsMarked) {
  // Starting puts every cell with a floor on the editor's walk layer and looks for paths at once,
  // so the list of cut-off cells exists already, though empty.
  edit->ChangeRunningState(true, false);
  ASSERT_TRUE(edit->unReachGroup);
  EXPECT_TRUE(edit->unReachGroup->empty());
  EXPECT_TRUE(edit->JudgeCanSave());
  EXPECT_EQ(Layer({0, 4}), ConstUtils::HexGrid_PlayerEditor);
  EXPECT_TRUE(Shown(View({2, 4}).forbidTag)) << "the editor's cell is marked";
  EXPECT_TRUE(edit->touchGesture);

  // (1, 4) emptied: (0, 4) now joins (2, 4) only through a cell without floor.
  MapGridView& lifted = View({1, 4});
  ASSERT_TRUE(Group({1, 4}).RemoveGrid());
  // Taking a floor away does not search again by itself. The search first moves the emptied cell
  // to the ordinary walk layer, and the path to (0, 4) breaks because it may cross only cells on
  // the editor's layer.
  edit->TraversePath();
  EXPECT_EQ(Layer({1, 4}), ConstUtils::HexGrid_WalkLayer);
  ASSERT_EQ(edit->unReachGroup->size(), 1u);
  EXPECT_EQ(edit->unReachGroup->front()->HexPos, (Vector2Int{0, 4}));
  EXPECT_TRUE(Shown(View({0, 4}).arrivalTag));
  EXPECT_FALSE(edit->JudgeCanSave());

  Group({1, 4}).AddGrid(engine::MakeRef(lifted));
  edit->TraversePath();
  EXPECT_TRUE(edit->unReachGroup->empty());
  EXPECT_FALSE(Shown(View({0, 4}).arrivalTag));

  edit->ChangeRunningState(false, false);
  // Outside the edit mode there is no list at all, while an empty list means that every raised
  // cell can be reached.
  EXPECT_FALSE(edit->unReachGroup);
  EXPECT_FALSE(Shown(View({2, 4}).forbidTag));
  edit->ChangeRunningState(false, false);  // no repeat
  EXPECT_FALSE(edit->isRunning());
}

TEST_F(PlayerMapEditControllerTest, ATileDroppedOnAFullCellGoesHome) {
  edit->ChangeRunningState(true, false);
  MapGridView& tile = View({3, 4});
  const Vector3 home = tile.GetTransform().Position();
  const int finger = te.Input().Press(ScreenOfCell({3, 4}));
  // One step is enough for the press to become a lift: the group loses its floor, the collider
  // leaves the layer for picking, and the list of cut-off cells is dropped until the tile is put
  // down.
  te.Step();
  ASSERT_TRUE(edit->isDragging);
  EXPECT_EQ(edit->dragItem.Get(), &tile);
  EXPECT_EQ(Group({3, 4}).effectFloor, 0);
  EXPECT_EQ(tile._collider->GetSceneObject().Layer(), MapGridView::LiftedLayer);
  EXPECT_FALSE(edit->unReachGroup) << "no marks while dragging";

  te.Input().Move(finger, ScreenOfCell({2, 3}));
  te.Step();
  // The cell under the finger only shows that it cannot take the tile. The target falls back to
  // the group the tile came from, and its zero tile carries the skin for Select.
  EXPECT_EQ(View({2, 3}).selectState, GridEditState::Forbidden) << "(2, 3) is full";
  EXPECT_EQ(Group({3, 4}).GetEffectGrid()->selectState, GridEditState::Select) << "the tile will go home";
  EXPECT_EQ(tile.targetGroup(), &Group({3, 4}));
  // The tile hovers above the cell under the finger and not above its target, so the player sees
  // it follow the drag even where it cannot be dropped.
  EXPECT_TRUE(Near(tile.GetTransform().Position(), View({2, 3}).GetTransform().Position() + Vector3(0, 1.5f, 0)));

  te.Input().Release(finger);
  // One step for the release and one more, after which the tile lies at home and the search for
  // paths has run again.
  te.Step(2);
  EXPECT_FALSE(edit->isDragging);
  EXPECT_FALSE(edit->dragItem);
  EXPECT_EQ(Group({3, 4}).effectFloor, 1);
  EXPECT_EQ(tile.group(), &Group({3, 4}));
  EXPECT_TRUE(Near(tile.GetTransform().Position(), home));
  EXPECT_EQ(tile._collider->GetSceneObject().Layer(), engine::Layers::FromName("Grid"));
  EXPECT_EQ(View({2, 3}).selectState, GridEditState::None);
  EXPECT_TRUE(edit->unReachGroup && edit->unReachGroup->empty());
}

TEST_F(PlayerMapEditControllerTest, ATileDroppedOnACellWithRoomRaisesIt) {
  edit->ChangeRunningState(true, false);
  // By default a cell here is full with one floor, as the test before shows. Room for a second
  // makes (1, 4) a valid target.
  Group({1, 4}).SetmaxFloor(2);
  MapGridView& tile = View({0, 4});
  // Worked out before the drag: one floor of 0.5 above the tile that lies there now.
  const Vector3 target = View({1, 4}).GetTransform().Position() + Vector3(0, 0.5f, 0);
  const int finger = te.Input().Press(ScreenOfCell({0, 4}));
  te.Step();
  te.Input().Move(finger, ScreenOfCell({1, 4}));
  te.Step();
  EXPECT_EQ(View({1, 4}).selectState, GridEditState::Select);
  EXPECT_EQ(View({2, 4}).selectState, GridEditState::None) << "the editor's cell never shows a skin";
  te.Input().Release(finger);
  te.Step(2);
  EXPECT_EQ(Group({1, 4}).effectFloor, 2);
  EXPECT_EQ(Group({0, 4}).effectFloor, 0);
  EXPECT_EQ(tile.group(), &Group({1, 4}));
  EXPECT_TRUE(Near(tile.GetTransform().Position(), target));
  // The zero tile at index 0 is switched on when the last floor goes; otherwise nothing would be
  // left at the cell for a ray to hit.
  EXPECT_TRUE(Group({0, 4}).gridGroup.at(0)->GetSceneObject().ActiveSelf()) << "the emptied cell can be picked";
  EXPECT_EQ(Layer({0, 4}), ConstUtils::HexGrid_WalkLayer);
  // The emptied (0, 4) has no floor any more, so it does not count as cut off.
  EXPECT_TRUE(edit->JudgeCanSave());
}

TEST_F(PlayerMapEditControllerTest, OverWaterTheNearestCellIsTheTarget) {
  edit->ChangeRunningState(true, false);
  MapGridView& tile = View({3, 4});
  const int finger = te.Input().Press(ScreenOfCell({3, 4}));
  te.Step();
  // Beyond the island's east end, over the water: (3, 4) itself (now empty) is nearest.
  const Vector3 own = Group({3, 4}).GetEffectPos(false);
  // 0.8 to the east of the last cell and at the height of the water's top, so the ray passes the
  // island and hits the water. The controller then takes the group nearest to that point, and the
  // tile hovers 1 above the place it would take, not at the finger.
  te.Input().Move(finger, ScreenOf({own.x + 0.8f, -0.5f, own.z}));
  te.Step();
  EXPECT_EQ(tile.targetGroup(), &Group({3, 4}));
  EXPECT_EQ(Group({3, 4}).GetEffectGrid()->selectState, GridEditState::Select);
  EXPECT_TRUE(Near(tile.GetTransform().Position(), own + Vector3(0, 1, 0)));
  te.Input().Release(finger);
  te.Step(2);
  EXPECT_EQ(Group({3, 4}).effectFloor, 1);
}

TEST_F(PlayerMapEditControllerTest, NoDragStartsOnTheEditorsCellOrAnEmptyCell) {
  edit->ChangeRunningState(true, false);
  // The cell (2, 4) is the start of the search for paths, so its tile has to stay where it is.
  te.Input().Tap(ScreenOfCell({2, 4}));
  te.Step();
  EXPECT_FALSE(edit->isDragging);
  EXPECT_EQ(Group({2, 4}).effectFloor, 1);

  Group({3, 4}).RemoveGrid();
  // Removing the floor changes only the group. The tile itself would still lie there and catch the
  // ray, so it is hidden by hand.
  View({3, 4}).GetSceneObject().SetActive(false);  // the lifted tile is elsewhere
  te.Step(2);
  te.Input().Tap(ScreenOf(Group({3, 4}).GetEffectPos(true)));
  te.Step();
  EXPECT_FALSE(edit->isDragging) << "only the invisible tile is left there";
  EXPECT_FALSE(edit->dragItem);
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// Reads the gesture once a frame, as the editor would.
class GestureProbe : public engine::Behaviour {
 public:
  TouchGesture gesture;
  std::vector<std::string> frames;

 protected:
  void Update() override {
    // Comes before the click check, which judges by the type and state read here. Calling it once
    // a frame gives exactly one entry for each step.
    gesture.FlushTouchState();
    const bool click = gesture.JudgeClickTouch();
    frames.push_back(std::to_string(static_cast<int>(gesture.touchType)) + "/" +
                     std::to_string(static_cast<int>(gesture.TouchState)) + (click ? " click" : ""));
  }
};

struct GestureCase {
  std::string name;
  // Writes the whole touch script before the first step; the scripted input then plays it frame by
  // frame.
  std::function<void(engine::input::ScriptedInput&)> play;
  std::vector<std::string> frames;  // "touch type/touch state[ click]" per frame
};

void PrintTo(const GestureCase& c, std::ostream* os) {
  *os << c.name;
}

class TouchGestureTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(TouchGestureTest, ClassifiesOneFingerTouches) {
  engine::test::TestEngine te;
  GestureProbe& probe = te.Create("Probe")->AddComponent<GestureProbe>();
  GetParam().play(te.Input());
  // Four steps give four entries, and every script is over by then, so the last check finds no
  // finger and gets the position that stands for none.
  te.Step(4);
  EXPECT_EQ(probe.frames, GetParam().frames);
  EXPECT_EQ(probe.gesture.GetPointPos(), TouchGesture::DefaultUnEffective);
  EXPECT_FLOAT_EQ(probe.gesture.MaxClickTime, 0.3f);
}

// The state runs from 1 in the first frame over 2 while the finger stays down to 3 on release.
// After a touch the type falls back to 0 but the state stays 3, hence "0/3", while "0/0" means
// that no single touch was ever seen. A click is given only in the frame of the release: a hold of
// two frames still counts, but a drag over 200 pixels does not. Two fingers at once are not taken
// as a touch in any frame.
INSTANTIATE_TEST_SUITE_P(Touches, TouchGestureTest,
                         ::testing::Values(GestureCase{"NoTouch", [](auto&) {}, {"0/0", "0/0", "0/0", "0/0"}},
                                           GestureCase{"TapIsAClick",
                                                       [](auto& in) {
                                                         in.Tap({100, 100});
                                                       },
                                                       {"1/1", "1/3 click", "0/3", "0/3"}},
                                           GestureCase{"HeldThenReleasedIsAClick",
                                                       [](auto& in) {
                                                         in.Hold({100, 100}, 2);
                                                       },
                                                       {"1/1", "1/2", "1/3 click", "0/3"}},
                                           GestureCase{"DragIsNoClick",
                                                       [](auto& in) {
                                                         in.Drag({100, 100}, {300, 100}, 2);
                                                       },
                                                       {"1/1", "1/2", "1/2", "1/3"}},
                                           GestureCase{"TwoFingersAreNone",
                                                       [](auto& in) {
                                                         in.Hold({100, 100}, 3);
                                                         in.Hold({400, 100}, 3);
                                                       },
                                                       {"0/0", "0/0", "0/0", "0/0"}}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace leveltest
