// The camera input layer: gesture values measured once per frame, the wheel and the UI tests,
// tap and release flags, and the action button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/presentation/camera/ActionButton.h"
#include "game/presentation/camera/CameraEvents.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Designer::Inputs;
using Camkit::Designer::UI::ActionButton;
using Camkit::Events::CameraEvents;
using engine::Vector2;

// The constructor adds the input component before each test body, so the first te.Step() already
// measures the fingers. The gesture values are static members of Inputs, so the tests read them by
// class name and hold no component.
class InputsTest : public CameraFixture {
 protected:
  InputsTest() { AddInputs(); }
};

// from[i] and to[i] are the same finger before and after the move, so both lists need the same
// length. ratio is the old finger distance divided by the new one: 100 apart becoming 200 apart
// gives 0.5.
struct SpreadCase {
  const char* name;
  std::vector<Vector2> from;
  std::vector<Vector2> to;
  float ratio;
  float twist;
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class PinchMeasureTest : public InputsTest, public ::testing::WithParamInterface<SpreadCase> {};

// Two frames are needed: the first records where the fingers land, and the second measures the
// move against it. With one frame there would be no earlier distance or angle to compare with.
TEST_P(PinchMeasureTest, OnlyExactlyTwoFingersPinchAndTwist) {
  const SpreadCase& c = GetParam();
  std::vector<int> ids;
  for (const Vector2& p : c.from) ids.push_back(te.Input().Press(p));
  te.Step();
  for (std::size_t i = 0; i < ids.size(); ++i) te.Input().Move(ids[i], c.to[i]);
  te.Step();
  EXPECT_TRUE(NearRel(Inputs::pinchRatio, c.ratio));
  // The scale is the reciprocal of the ratio, so a case with ratio 0.5 expects 2. A ratio of 0
  // cannot be used in the table.
  EXPECT_TRUE(NearRel(Inputs::pinchScale, 1 / c.ratio));
  EXPECT_TRUE(NearRel(Inputs::twistDegrees, c.twist));
}

// TwoTurning keeps the fingers 200 apart, so the ratio stays 1, while the line between them turns
// from the x axis to the y axis, which is 90 degrees. ThreeAreNoPinch moves its first two fingers
// just as the first case does; only the third finger makes the result neutral, a ratio of 1 and a
// twist of 0. Each name becomes part of a test name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PinchMeasureTest,
    ::testing::Values(SpreadCase{"TwoSpreadingTo200Apart", {{450, 900}, {550, 900}}, {{400, 900}, {600, 900}}, 0.5f, 0},
                      SpreadCase{"TwoClosingIn", {{400, 900}, {600, 900}}, {{450, 900}, {550, 900}}, 2, 0},
                      SpreadCase{"TwoTurning", {{400, 900}, {600, 900}}, {{500, 800}, {500, 1000}}, 1, 90},
                      SpreadCase{"OneIsNoPinch", {{450, 900}}, {{300, 900}}, 1, 0},
                      SpreadCase{"ThreeAreNoPinch",
                                 {{450, 900}, {550, 900}, {500, 1000}},
                                 {{400, 900}, {600, 900}, {500, 1100}},
                                 1,
                                 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(InputsTest, CentresFollowOneFingerThenTwo) {
  const int first = te.Input().Press({300, 400});
  te.Step();
  EXPECT_EQ(Inputs::screenPointOneFingerCenter, Vector2(300, 400));
  EXPECT_EQ(Inputs::screenPointAnyFingerCountCenter, Vector2(300, 400));
  // On the frame a finger lands, the last centre equals the current one, so the landing itself is
  // not a movement.
  EXPECT_EQ(Inputs::lastScreenPointAnyFingerCountCenter, Vector2(300, 400));
  te.Input().Move(first, {310, 420});
  te.Step();
  EXPECT_TRUE(NearRel(Inputs::oneFingerScaledPixelDelta, {10, 20})) << "scaled pixels at 200 dpi";
  // The last centre is the one of the previous frame: the finger is now at (310, 420), but this
  // still holds (300, 400).
  EXPECT_EQ(Inputs::lastScreenPointAnyFingerCountCenter, Vector2(300, 400));

  te.Input().Press({510, 620});  // a second finger lands
  te.Step();
  // The centre is the mean of both fingers: (310 + 510) / 2 = 410 and (420 + 620) / 2 = 520.
  EXPECT_EQ(Inputs::screenPointAnyFingerCountCenter, Vector2(410, 520));
  // A change in the finger count restarts the last centre at the new one. Otherwise the jump from
  // (310, 420) to (410, 520) would pass for a drag of 100 pixels on each axis.
  EXPECT_EQ(Inputs::lastScreenPointAnyFingerCountCenter, Vector2(410, 520));
  EXPECT_EQ(Inputs::screenPointOneFingerCenter, Vector2()) << "one finger is no longer exactly one";
  EXPECT_EQ(Inputs::oneFingerScaledPixelDelta, Vector2());

  te.Input().Move(first, {330, 440});
  te.Step();
  // Only one finger moves, by (20, 20), so the centre moves by half of that, from (410, 520) to
  // (420, 530).
  EXPECT_TRUE(NearRel(Inputs::twoFingerScaledPixelDelta, {10, 10}));
  EXPECT_EQ(Inputs::lastScreenPointTwoFingersCenter, Vector2(410, 520));
}

TEST_F(InputsTest, ScrollIsAZoomFactorUnlessThePointerIsOverUi) {
  te.Input().Scroll(1);
  te.Step();
  // The wheel value is a factor to multiply by, so one step gives 0.9 and a frame without
  // scrolling gives 1, not 0.
  EXPECT_TRUE(NearRel(Inputs::GetScroll(), 0.9f));
  te.Step();
  EXPECT_EQ(Inputs::GetScroll(), 1.0f);
  EXPECT_FALSE(Inputs::IsOverUI()) << "no event system";

  CoverScreenWithUi();
  te.Input().MoveMouse({500, 500});
  te.Input().Scroll(3, 1);
  te.Step(2);
  EXPECT_TRUE(Inputs::IsOverUI());
  // The wheel did turn by 3 here, so the neutral factor comes from the pointer being over UI.
  EXPECT_EQ(Inputs::GetScroll(), 1.0f);
}

// Reads the flags in the middle of each frame.
class FlagProbe : public engine::Behaviour {
 public:
  // One entry is added per Update, so the entry at index i belongs to frame i + 1. Reading the
  // flags after te.Step() would miss those that are cleared at the end of the frame.
  std::vector<bool> taps, ups, fingerTaps;

 protected:
  void Update() override {
    taps.push_back(Inputs::IsTap());
    ups.push_back(Inputs::IsUp());
    fingerTaps.push_back(Inputs::isFingerTap);
  }
};

// A tap counts in the frame of the release, not of the press, so the second entry is the true one.
// The probe keeps its lists across both halves of the test, which is why the later checks expect
// six entries.
TEST_F(InputsTest, TapAndReleaseHoldForTheirFrameUnlessAnotherButtonIsInUse) {
  auto& probe = te.Create("Probe")->AddComponent<FlagProbe>();
  te.Input().Tap({200, 200});  // down in frame 1, up in frame 2
  te.Step(3);
  EXPECT_EQ(probe.taps, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(probe.ups, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(Inputs::isFingerTap) << "cleared after the frame";

  // The right button goes down and is not released, so it is still held when the finger lifts in
  // frame 6.
  te.Input().PressButton(1);
  te.Input().Tap({200, 200}, 1);  // up in frame 6
  te.Step(3);
  // The plain field still reports the finger's tap in frame 6. IsTap() and IsUp() also look at the
  // other buttons and stay false in that same frame.
  EXPECT_EQ(probe.fingerTaps, (std::vector<bool>{false, true, false, false, false, true}));
  EXPECT_EQ(probe.taps, (std::vector<bool>{false, true, false, false, false, false})) << "the right button is held";
  EXPECT_EQ(probe.ups, (std::vector<bool>{false, true, false, false, false, false}));
}

// rotatingWithLeft is the result expected of IsRotating(true), and rotating that of
// IsRotating(false). Fingers and a mouse button can be combined in one case.
struct GestureCase {
  const char* name;
  int fingers;
  int button;  // -1: none
  bool translating;
  bool rotatingWithLeft;
  bool rotating;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureKindTest : public InputsTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureKindTest, TranslatingAndRotating) {
  const GestureCase& c = GetParam();
  // The fingers land 200 pixels apart on one row, at x = 300, 500 and so on, so no two share a
  // point.
  for (int i = 0; i < c.fingers; ++i) te.Input().Press(Vector2(300.0f + 200.0f * static_cast<float>(i), 800.0f));
  if (c.button >= 0) te.Input().PressButton(c.button);
  // One frame without any movement is enough: the kind of gesture depends on what is held down,
  // not on how far it has moved.
  te.Step();
  EXPECT_EQ(Inputs::IsTranslating(), c.translating);
  EXPECT_EQ(Inputs::IsRotating(true), c.rotatingWithLeft);
  EXPECT_EQ(Inputs::IsRotating(false), c.rotating);
}

// One finger rotates only if the caller passes true. Holding the middle button with that finger
// turns the gesture into a translation and ends the rotation, so the two kinds do not overlap in
// this table. The right button rotates whichever argument is passed.
INSTANTIATE_TEST_SUITE_P(Inputs, GestureKindTest,
                         ::testing::Values(GestureCase{"Nothing", 0, -1, false, false, false},
                                           GestureCase{"OneFinger", 1, -1, false, true, false},
                                           GestureCase{"TwoFingers", 2, -1, true, false, false},
                                           GestureCase{"MiddleButton", 0, 2, true, false, false},
                                           GestureCase{"OneFingerWithMiddle", 1, 2, true, false, false},
                                           GestureCase{"RightButton", 0, 1, false, true, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(InputsTest, KeyHelpers) {
  te.Input().TapKey(engine::KeyCode::F);
  te.Input().TapKey(engine::KeyCode::Space);
  te.Step();
  EXPECT_TRUE(Inputs::ResetCamera());
  EXPECT_TRUE(Inputs::ChangePlanMode());
  EXPECT_FALSE(Inputs::ToggleGizmo());
  EXPECT_FALSE(Inputs::SavePressed());

  // Control is pressed and stays down, while S is only tapped, so both are seen together in the
  // last of the two frames.
  te.Input().PressKey(engine::KeyCode::LeftControl);
  te.Input().TapKey(engine::KeyCode::S, 1);
  te.Step(2);
  EXPECT_TRUE(Inputs::ControlKey());
  EXPECT_TRUE(Inputs::SavePressed());
  EXPECT_FALSE(Inputs::OpenSaveFolderPressed());

  CoverScreenWithUi();
  te.Input().MoveMouse({500, 500});
  te.Input().TapKey(engine::KeyCode::G);
  te.Step();
  EXPECT_FALSE(Inputs::ToggleGizmo()) << "not while the pointer is over UI";
}

// This test builds its own engine and adds no input component. The fingers spread from 200 to 400
// apart, which would measure as a ratio of 0.5 if the component were there. As the values are
// static, it also needs them to be neutral whatever earlier tests in the process measured.
TEST(InputsNeutralTest, WithoutTheComponentTheValuesStayNeutral) {
  engine::test::TestEngine te;
  const int a = te.Input().Press({400, 900});
  const int b = te.Input().Press({600, 900});
  te.Step();
  te.Input().Move(a, {300, 900});
  te.Input().Move(b, {700, 900});
  te.Step();
  EXPECT_EQ(Inputs::pinchRatio, 1.0f);
  EXPECT_EQ(Inputs::twistDegrees, 0.0f);
  EXPECT_EQ(Inputs::screenPointAnyFingerCountCenter, Vector2());
}

// The action button finds the Button on its own object during the first frame, so the step must
// come before the check of btn and the first press.
TEST_F(InputsTest, ActionButtonAsksTheCamerasForItsAction) {
  std::vector<std::pair<CameraEvents::Action, bool>> asked;
  engine::Ref<engine::SceneObject> o = te.Create("ResetButton");
  auto& button = o->AddComponent<engine::ui::Button>();
  auto& action = o->AddComponent<ActionButton>();
  action.action = CameraEvents::Action::ResetCameraPositionRotation;
  te.Step();
  EXPECT_EQ(action.btn.Get(), &button);
  button.Press();  // no handler: nothing happens
  CameraEvents::OnRequestButtonAction.Add(
      engine::Delegate<void(CameraEvents::Action, bool)>::FromCallable([&](CameraEvents::Action a, bool active) {
        asked.emplace_back(a, active);
      }));
  button.Press();
  // A size of 1 shows that the press made before the handler was added is not delivered late. The
  // assertion stops the test here, because the lines below index into the list.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, CameraEvents::Action::ResetCameraPositionRotation);
  EXPECT_TRUE(asked[0].second);

  // Without a Button on the object the component logs an error that names the object.
  te.Create("Bare")->AddComponent<ActionButton>();
  te.Step();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "ActionButton: no button on 'Bare'"));
}

}  // namespace
}  // namespace cameratest
