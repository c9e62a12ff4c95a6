// The camera demo scripts: the scene menu's wrapping, the frame-rate keys, the tap-to-focus
// marker, the help panel, the random move target, storing the current views as reset views and
// the eased ground height.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"
#include "game/presentation/camera/demo/DemoMenu.h"
#include "game/presentation/camera/demo/FPSFixer.h"
#include "game/presentation/camera/demo/FocusOnClick.h"
#include "game/presentation/camera/demo/HelpPopup.h"
#include "game/presentation/camera/demo/OnClickMoveToPosition.h"
#include "game/presentation/camera/demo/OnClickSetResetValues.h"
#include "game/presentation/camera/demo/TestChangeGroundHeight.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraIsometricOrtho;
using Camkit::Cameras::CameraTopDownOrtho;
using Camkit::Events::CameraEvents;
using engine::KeyCode;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::platform::Application;
using engine::ui::Button;
using Action = CameraEvents::Action;

class DemoTest : public CameraFixture {
 protected:
  Button& MakeButton(const std::string& name) { return te.Create(name)->AddComponent<Button>(); }
};

// --- scene menu ---

struct MenuCase {
  // start is the index of the scene loaded first, next picks the button to press, and loaded is
  // the index expected to be active afterwards.
  const char* name;
  int start;
  bool next;
  int loaded;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class DemoMenuTest : public DemoTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(DemoMenuTest, LoadsTheNeighbouringSceneWrappingAtTheEnds) {
  const MenuCase& c = GetParam();
  for (int i = 0; i < 3; ++i) {
    // Each scene gets its loop number as its index, and the callback builds the same menu and
    // buttons whenever that scene is loaded. It captures the fixture, so it must not run after the
    // test has ended.
    engine::Scenes::Register("Demo" + std::to_string(i), i, [this] {
      auto& menu = te.Create("Menu")->AddComponent<DemoMenu>();
      menu.nextBtn = Ref<Button>(&MakeButton("Next"));
      menu.prevBtn = Ref<Button>(&MakeButton("Prev"));
    });
  }
  te.LoadSceneNow("Demo" + std::to_string(c.start));
  te.Step();
  // Looked up by name because the menu was created inside the scene callback, out of reach of this
  // test's locals.
  const DemoMenu& menu = *SceneObject::Find("Menu")->GetComponent<DemoMenu>();
  EXPECT_EQ(menu.index, c.start);
  EXPECT_EQ(menu.total, 3);
  SceneObject::Find(c.next ? "Next" : "Prev")->GetComponent<Button>()->Press();
  te.Step();
  EXPECT_EQ(engine::Scenes::ActiveIndex(), c.loaded);
}

// With three scenes the index wraps both ways: 2 + 1 gives 0, and 0 - 1 gives 2. The middle cases
// show plain steps without wrapping.
INSTANTIATE_TEST_SUITE_P(Demo, DemoMenuTest,
                         ::testing::Values(MenuCase{"NextFromTheLastIsTheFirst", 2, true, 0},
                                           MenuCase{"PreviousFromTheFirstIsTheLast", 0, false, 2},
                                           MenuCase{"NextFromTheMiddle", 1, true, 2},
                                           MenuCase{"PreviousFromTheMiddle", 1, false, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- frame-rate keys ---

struct KeysCase {
  const char* name;
  std::vector<KeyCode> keys;
  int vSync;
  int frameRate;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class FpsKeysTest : public DemoTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(FpsKeysTest, TheLaterKeyOfAFrameWins) {
  const KeysCase& c = GetParam();
  te.Create("Fps")->AddComponent<FPSFixer>();
  // 7 is a value that none of the four keys sets, so an untouched setting can be told from a
  // written one. It also has to survive the step before the keys are tapped.
  Application::SetVSyncCount(7);
  Application::SetTargetFrameRate(7);
  te.Step();
  // The keys of a case are all tapped before the next step, so they arrive together.
  for (KeyCode key : c.keys) te.Input().TapKey(key);
  te.Step(3);
  EXPECT_EQ(Application::VSyncCount(), c.vSync);
  EXPECT_EQ(Application::TargetFrameRate(), c.frameRate);
}

// Later means later in the order F1 to F4, not in the order of tapping: F3 is tapped before F2 and
// its values, 2 and 30, still win. F1 and F4 both set the sync count to 0, so only the frame rate
// of 30 shows that F4 came last.
INSTANTIATE_TEST_SUITE_P(Demo, FpsKeysTest,
                         ::testing::Values(KeysCase{"F1", {KeyCode::F1}, 0, -1}, KeysCase{"F2", {KeyCode::F2}, 1, 60},
                                           KeysCase{"F3", {KeyCode::F3}, 2, 30}, KeysCase{"F4", {KeyCode::F4}, 0, 30},
                                           KeysCase{"F2AndF3", {KeyCode::F3, KeyCode::F2}, 2, 30},
                                           KeysCase{"F1AndF4", {KeyCode::F1, KeyCode::F4}, 0, 30},
                                           KeysCase{"OtherKeysChangeNothing", {KeyCode::F5, KeyCode::Space}, 7, 7}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- tap-to-focus marker ---

struct MarkerCase {
  // requests lists, in order, all that is sent by one selection followed by one deselection.
  const char* name;
  bool follow;
  bool focusOnFollow;
  std::vector<std::string> requests;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class FocusOnClickTest : public DemoTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(FocusOnClickTest, SelectionAsksForAFocusOrAFollow) {
  const MarkerCase& c = GetParam();
  std::vector<std::string> requests;
  // A null object is written as "none", which makes the request that ends a follow visible in the
  // recorded list.
  const auto name = [](const Ref<SceneObject>& go) { return go ? go->Name() : std::string("none"); };
  // Both requests go into the same list, so an extra or misplaced one of either kind fails the
  // comparison. The suffix records the flag that came with the request.
  CameraEvents::OnRequestObjectFocus.Add(engine::Delegate<void(Ref<SceneObject>, bool)>::FromCallable(
      [&](Ref<SceneObject> go, bool y) { requests.push_back("focus " + name(go) + (y ? " y" : "")); }));
  CameraEvents::OnRequestObjectFollow.Add(engine::Delegate<void(Ref<SceneObject>, bool)>::FromCallable(
      [&](Ref<SceneObject> go, bool f) { requests.push_back("follow " + name(go) + (f ? " focus" : "")); }));
  auto& marker = te.Create("Marker")->AddComponent<FocusOnClick>();
  marker.follow = c.follow;
  marker.focusOnFollow = c.focusOnFollow;
  // Selection is called directly here, without a pointer or a camera; the way from a tap to Select
  // has its own test below.
  marker.Select();
  marker.Deselect();
  EXPECT_EQ(requests, c.requests);
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "OnSelect Marker"));
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "OnDeselect Marker"));
}

// In focus mode deselecting sends nothing, and focusOnFollow has no effect although it is true. In
// follow mode deselecting sends a follow request with no object, carrying the same flag as the
// first.
INSTANTIATE_TEST_SUITE_P(Demo, FocusOnClickTest,
                         ::testing::Values(MarkerCase{"Focus", false, true, {"focus Marker"}},
                                           MarkerCase{"Follow", true, false, {"follow Marker", "follow none"}},
                                           MarkerCase{"FollowWithFocus", true, true,
                                                      {"follow Marker focus", "follow none focus"}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(DemoTest, ATapOnTheMarkerFocusesTheCameraOnIt) {
  CameraPerspective& camera = MakePerspective({{6, 0, -4}, 45, 0, 20});
  Ref<SceneObject> marker = te.Create("Marker");
  marker->GetTransform().SetPosition({1, 0, 1});
  marker->AddComponent<engine::BoxCollider>().size = {2, 2, 2};
  marker->AddComponent<FocusOnClick>();
  te.Step();
  // The box is 2 high around y 0, so this point is the middle of its top face. It differs from the
  // camera's offset, which gives the focus animation a distance to cover.
  te.Input().TapWorld({1, 1, 1});
  te.Step(2);
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "OnSelect Marker"));
  EXPECT_TRUE(camera.DisableMoves()) << "the focus animation runs";
}

// --- help panel ---

TEST_F(DemoTest, TheHelpPanelStartsHiddenAndTheHelpActionTogglesIt) {
  Ref<SceneObject> panel = SceneObject::Create("Panel", {}, true);
  Button& close = MakeButton("Close");
  auto& help = te.Create("Help")->AddComponent<HelpPopup>();
  // The panel is created with a UI transform, which this cast relies on: a cast to a reference
  // throws std::bad_cast if the transform is of another kind.
  help.popup = Ref<engine::ui::RectTransform>(&dynamic_cast<engine::ui::RectTransform&>(panel->GetTransform()));
  help.closeBtn = Ref<Button>(&close);
  te.Step();
  EXPECT_FALSE(help.shown);
  EXPECT_FALSE(panel->ActiveSelf());
  // The first Help request passes false and the next one true, yet both toggle: the flag does not
  // choose between showing and hiding.
  CameraEvents::OnRequestButtonAction.Invoke(Action::Help, false);
  EXPECT_TRUE(help.shown);
  EXPECT_TRUE(panel->ActiveSelf());
  CameraEvents::OnRequestButtonAction.Invoke(Action::ResetCameraPositionRotation, true);
  EXPECT_TRUE(panel->ActiveSelf()) << "other actions are ignored";
  CameraEvents::OnRequestButtonAction.Invoke(Action::Help, true);
  EXPECT_FALSE(panel->ActiveSelf());
  // Opens the panel again so that the close button has something to hide.
  CameraEvents::OnRequestButtonAction.Invoke(Action::Help, true);
  close.Press();
  EXPECT_FALSE(help.shown);
  EXPECT_FALSE(panel->ActiveSelf());
  // Destroying the component must remove its handler from the shared event. Otherwise a later Help
  // request would call into a destroyed object.
  engine::DestroyImmediate(help);
  EXPECT_TRUE(CameraEvents::OnRequestButtonAction.Empty());
}

// --- random move target ---

class MoveToPositionTest : public DemoTest {
 protected:
  // The mover sits on the button's own object. The step lets it find its button and the cameras in
  // the scene, so a test that needs cameras creates them before calling this.
  OnClickMoveToPosition& MakeMover() {
    Button& button = MakeButton("MoveButton");
    auto& mover = button.GetSceneObject().AddComponent<OnClickMoveToPosition>();
    te.Step();
    return mover;
  }
};

TEST_F(MoveToPositionTest, NothingMovesBeforeTheFirstClickThenThePerspectiveCameraClosesOnePercent) {
  CameraPerspective& camera = MakePerspective({{2, 0, 2}, 45, 0, 20});
  Ref<SceneObject> iso = te.Create("Iso");
  {
    // Placed by hand to match a view of the origin at 45 degrees from a distance of 10.
    iso->GetTransform().SetPositionAndRotation(Pose{{}, 45, 0, 10}.Position(), Quaternion::Euler(45, 0, 0));
    iso->AddComponent<engine::Camera>();
    iso->AddComponent<CameraIsometricOrtho>();
  }
  OnClickMoveToPosition& mover = MakeMover();
  EXPECT_EQ(mover.camMode1.Get(), &camera);
  EXPECT_TRUE(mover.camMode2);
  EXPECT_FALSE(mover.camMode3) << "none in the scene";
  // These frames would already shift the offset if the mover had a target before its first click.
  te.Step(3);
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, 2}));

  // The same seed is set before the click and again after it, so the draws below replay the ones
  // made by the handler. The match depends on the same ranges and the same order: x, z, then
  // distance.
  engine::Random::InitState(11);
  mover.btn->Press();
  engine::Random::InitState(11);
  const float x = static_cast<float>(engine::Random::Range(-15, 15));
  const float z = static_cast<float>(engine::Random::Range(-15, 15));
  const float d = static_cast<float>(engine::Random::Range(4, 20));
  ASSERT_EQ(mover.randomPosition, Vector3(x, 0, z)) << "x drawn first, from the engine's source";
  ASSERT_EQ(mover.randomDistance, d);
  // Taken after the click and before the step, so that it covers the one frame in which the
  // perspective camera moves.
  const Vector3 isoOffset = mover.camMode2->FinalOffset();
  te.Step();
  // One frame covers a hundredth of the gap, for the offset and the distance alike: with a drawn
  // distance of 10, the distance would go from 20 to 19.9.
  const Vector3 offset = Vector3(2, 0, 2) + (Vector3(x, 0, z) - Vector3(2, 0, 2)) * 0.01f;
  EXPECT_TRUE(NearRel(camera.FinalOffset(), offset));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20 + (d - 20) * 0.01f));
  EXPECT_TRUE(NearRel(mover.camMode2->FinalOffset(), isoOffset)) << "the orthographic camera is not moved";

  // A disabled camera, or a zero target, is left alone.
  camera.SetEnabled(false);
  // Read after the camera is switched off, and used again below once it is back on.
  const Vector3 held = camera.FinalOffset();
  te.Step(2);
  EXPECT_TRUE(NearRel(camera.FinalOffset(), held));
  camera.SetEnabled(true);
  // The zero vector stands for no target. Without that rule the re-enabled camera would drift
  // towards the origin, away from the held offset.
  mover.randomPosition = Vector3::Zero();
  te.Step(2);
  EXPECT_TRUE(NearRel(camera.FinalOffset(), held));
}

TEST_F(MoveToPositionTest, TargetsAreWholeNumbersInTheirRanges) {
  OnClickMoveToPosition& mover = MakeMover();
  bool lowX = false, highX = false, lowD = false, highD = false;
  // x has 30 possible values and the distance 16, so in 2000 draws a missing end value is
  // practically ruled out. The upper limits 15 and 20 are themselves not drawn, which is why the
  // highest values are 14 and 19.
  for (int i = 0; i < 2000; ++i) {
    mover.OnClickSetInitValues();
    const Vector3 p = mover.randomPosition;
    ASSERT_EQ(p.y, 0.0f);
    for (float v : {p.x, p.z}) {
      ASSERT_GE(v, -15.0f);
      ASSERT_LE(v, 14.0f);
      ASSERT_EQ(v, std::floor(v));
    }
    ASSERT_GE(mover.randomDistance, 4.0f);
    ASSERT_LE(mover.randomDistance, 19.0f);
    lowX |= p.x == -15.0f;
    highX |= p.x == 14.0f;
    lowD |= mover.randomDistance == 4.0f;
    highD |= mover.randomDistance == 19.0f;
  }
  EXPECT_TRUE(lowX && highX && lowD && highD) << "both ends are drawn";
  EXPECT_FALSE(mover.camMode1) << "a missing camera is skipped";
  // Frames with a target set but no camera in the scene have to pass as well, not just the click.
  te.Step(2);
}

// --- reset views ---

TEST_F(DemoTest, StoresTheCurrentViewOfEachEnabledCameraAsItsResetView) {
  CameraPerspective& persp = MakePerspective({{2, 0, 2}, 40, 10, 12});
  Ref<SceneObject> isoObject = te.Create("Iso");
  isoObject->AddComponent<engine::Camera>();
  auto& iso = isoObject->AddComponent<CameraIsometricOrtho>();
  Ref<SceneObject> topObject = te.Create("Top");
  topObject->AddComponent<engine::Camera>();
  auto& top = topObject->AddComponent<CameraTopDownOrtho>();
  Button& button = MakeButton("ResetButton");
  button.GetSceneObject().AddComponent<OnClickSetResetValues>();
  // The cameras and the button's script run before the views are changed, so the values stored
  // below cannot be those of the starting poses.
  te.Step(2);
  // Only the offset is changed on this camera. Its distance of 12 and its angles of 40 and 10 must
  // be stored as they were at creation.
  persp.SetFinalOffset({5, 0, 5});
  iso.SetFinalOffset({-3, 0, 1});
  iso.size = 7;
  top.SetEnabled(false);
  // Checked before the click, so that the last expectation of this test shows the click skipped
  // the camera and not that something had stored its view earlier.
  ASSERT_FALSE(top.initDataSaved);
  button.Press();
  EXPECT_TRUE(persp.initDataSaved);
  EXPECT_TRUE(NearRel(persp.initOffset, {5, 0, 5}));
  EXPECT_TRUE(NearRel(persp.initDistance, 12));
  EXPECT_TRUE(NearRel(persp.initialRotation, {40, 10}));
  EXPECT_TRUE(NearRel(iso.initOffset, {-3, 0, 1}));
  EXPECT_EQ(iso.initSize, 7.0f);
  EXPECT_FALSE(top.initDataSaved) << "a disabled camera is skipped";
}

// --- eased ground height ---

TEST_F(DemoTest, TheGroundHeightClosesFivePercentOfTheGapPerFrame) {
  CameraPerspective& camera = MakePerspective({});
  Ref<SceneObject> grid = te.Create("Grid");
  grid->GetTransform().SetPosition({4, 0, 6});
  // The script is added to the camera's own object and finds the camera there, as the check of cb
  // below confirms.
  auto& demo = cameraObject->AddComponent<TestChangeGroundHeight>();
  demo.transparentGrid = Ref<engine::Transform>(&grid->GetTransform());
  Button& level1 = MakeButton("Level1");
  Button& level2 = MakeButton("Level2");
  Button& level3 = MakeButton("Level3");
  demo.level1Btn = Ref<Button>(&level1);
  demo.level2Btn = Ref<Button>(&level2);
  demo.level3Btn = Ref<Button>(&level3);
  te.Step();
  EXPECT_EQ(demo.cb.Get(), &camera);
  // The three clicks come without a frame between them, so they change the target and not the
  // height. The easing below therefore starts from 0 towards the last target, 10.
  level3.Press();
  EXPECT_EQ(demo.targetGroundHeight, 20.0f);
  level1.Press();
  EXPECT_EQ(demo.targetGroundHeight, 0.0f);
  level2.Press();
  EXPECT_EQ(demo.targetGroundHeight, 10.0f);
  te.Step();
  EXPECT_TRUE(NearRel(camera.groundHeight, 0.5f));
  // Counts frames since the last click, beginning with the one just stepped. The limit of 200 ends
  // the loop if the height stops rising.
  int firstAbove = 1;
  while (camera.groundHeight <= 9.5f && firstAbove < 200) {
    te.Step();
    ++firstAbove;
    // Each frame leaves 95 percent of the gap, so after n frames the height is 10 * (1 - 0.95^n):
    // 0.5 after one, 0.975 after two.
    EXPECT_TRUE(NearRel(camera.groundHeight, 10 * (1 - std::pow(0.95f, static_cast<float>(firstAbove)))));
  }
  // 58 frames give about 9.49 and 59 about 9.51, so frame 59 is the first above 9.5.
  EXPECT_EQ(firstAbove, 59);
  EXPECT_TRUE(NearRel(camera.FinalOffset().y, camera.groundHeight));
  // The grid follows the eased height, raised by 0.01, and keeps its own x and z.
  EXPECT_TRUE(NearRel(grid->GetTransform().Position(), {4, camera.groundHeight + 0.01f, 6}));
  // The height is just above 9.5 here, so one frame towards a clearly lower target is enough to
  // bring it back below that mark.
  demo.ChangeLevel(-2);
  te.Step();
  EXPECT_LT(camera.groundHeight, 9.5f);
}

}  // namespace
}  // namespace cameratest
