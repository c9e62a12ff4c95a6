// The finger tracker and the gesture measures: pinch, twist and centres of finger sets, a pinch
// and a twist played with two scripted fingers, the tap limits, filters and fingers that went
// down over the UI, and the mouse standing in for a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Filter.h"
#include "engine/input/Fingers.h"
#include "engine/input/ScriptedInput.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Delegate;
using engine::LogLevel;
using engine::Vector2;
using engine::input::Filter;
using engine::input::Finger;
using engine::input::Fingers;
using engine::test::TestEngine;

// A point at `degrees` on the circle of radius r about c.
Vector2 OnCircle(Vector2 c, float r, float degrees) {
  // Angles start at +x and grow counter-clockwise with y up: 90 degrees on radius 100 about (500,
  // 500) gives (500, 600).
  const float a = degrees * engine::math::Deg2Rad;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Describes one frame of motion. The other fields keep their defaults, so such fingers suit only
// measures that read current and last positions.
Finger Make(Vector2 now, Vector2 before) {
  Finger f;
  f.position = now;
  f.lastPosition = before;
  return f;
}

// One set of fingers and what each measure must give for it. Pinch scale is the new spread over
// the old and pinch ratio its inverse; twist is in degrees, positive counter-clockwise.
struct MeasureCase {
  const char* name;
  std::vector<Finger> fingers;
  Vector2 center;
  Vector2 lastCenter;
  float pinchScale;
  float pinchRatio;
  float twist;
};
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTest, GivesCentresPinchAndTwist) {
  const MeasureCase& c = GetParam();
  EXPECT_NEAR(Fingers::ScreenCenter(c.fingers).x, c.center.x, 1e-3f);
  EXPECT_NEAR(Fingers::ScreenCenter(c.fingers).y, c.center.y, 1e-3f);
  EXPECT_NEAR(Fingers::LastScreenCenter(c.fingers).x, c.lastCenter.x, 1e-3f);
  EXPECT_NEAR(Fingers::LastScreenCenter(c.fingers).y, c.lastCenter.y, 1e-3f);
  EXPECT_NEAR(Fingers::PinchScale(c.fingers), c.pinchScale, 1e-4f);
  EXPECT_NEAR(Fingers::PinchRatio(c.fingers), c.pinchRatio, 1e-4f);
  EXPECT_NEAR(Fingers::TwistDegrees(c.fingers), c.twist, 1e-2f);
  const Vector2 delta = Fingers::ScaledDelta(c.fingers);  // dpi 200 without an engine: factor 1
  EXPECT_NEAR(delta.x, c.center.x - c.lastCenter.x, 1e-3f);
  EXPECT_NEAR(delta.y, c.center.y - c.lastCenter.y, 1e-3f);
}

const Vector2 kC{500, 500};

// SpreadDoubles takes each finger from 50 to 100 px off the centre, so the scale is 100 / 50 = 2
// and the ratio 0.5. TwistAcrossTheHalfTurn goes from 170 to 190 degrees, which an arctangent
// reads as -170: the raw difference of -340 has to wrap to 20. ZeroSpreadBefore has no old spread
// to divide by and must give the neutral 1, 1 and 0, as must fewer than two fingers.
INSTANTIATE_TEST_SUITE_P(
    Fingers, MeasureTest,
    ::testing::Values(MeasureCase{.name = "NoFingers",
                                  .fingers = {},
                                  .center = {0, 0},
                                  .lastCenter = {0, 0},
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = 0},
                      MeasureCase{.name = "OneFingerMoving",
                                  .fingers = {Make({30, 40}, {10, 20})},
                                  .center = {30, 40},
                                  .lastCenter = {10, 20},
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = 0},
                      MeasureCase{.name = "SpreadDoubles",
                                  .fingers = {Make({400, 500}, {450, 500}), Make({600, 500}, {550, 500})},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 2,
                                  .pinchRatio = 0.5f,
                                  .twist = 0},
                      MeasureCase{.name = "SpreadHalves",
                                  .fingers = {Make({450, 500}, {400, 500}), Make({550, 500}, {600, 500})},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 0.5f,
                                  .pinchRatio = 2,
                                  .twist = 0},
                      MeasureCase{.name = "PanTogether",
                                  .fingers = {Make({410, 495}, {400, 500}), Make({610, 495}, {600, 500})},
                                  .center = {510, 495},
                                  .lastCenter = kC,
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = 0},
                      MeasureCase{.name = "TwistCounterClockwise",
                                  .fingers = {Make(OnCircle(kC, 100, 30), OnCircle(kC, 100, 0)),
                                              Make(OnCircle(kC, 100, 210), OnCircle(kC, 100, 180))},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = 30},
                      MeasureCase{.name = "TwistClockwise",
                                  .fingers = {Make(OnCircle(kC, 100, 80), OnCircle(kC, 100, 90)),
                                              Make(OnCircle(kC, 100, 260), OnCircle(kC, 100, 270))},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = -10},
                      MeasureCase{.name = "TwistAcrossTheHalfTurn",
                                  .fingers = {Make(OnCircle(kC, 100, 190), OnCircle(kC, 100, 170)),
                                              Make(OnCircle(kC, 100, 10), OnCircle(kC, 100, -10))},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = 20},
                      MeasureCase{.name = "ZeroSpreadBefore",
                                  .fingers = {Make({400, 500}, kC), Make({600, 500}, kC)},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 1,
                                  .pinchRatio = 1,
                                  .twist = 0},
                      MeasureCase{.name = "ThreeFingersTripleSpread",
                                  .fingers = {Make(OnCircle(kC, 90, 0), OnCircle(kC, 30, 0)),
                                              Make(OnCircle(kC, 90, 120), OnCircle(kC, 30, 120)),
                                              Make(OnCircle(kC, 90, 240), OnCircle(kC, 30, 240))},
                                  .center = kC,
                                  .lastCenter = kC,
                                  .pinchScale = 3,
                                  .pinchRatio = 1.f / 3,
                                  .twist = 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

class FingersTest : public ::testing::Test {
 protected:
  // The default argument lets plain TEST_F tests build the fixture without options, while TapTest
  // hands in its own frame length.
  explicit FingersTest(engine::test::Options options = {}) : te(options) {}
  engine::input::ScriptedInput& Script() { return te.Input(); }
  // The tests expect a scaling factor of 200 / dpi, so 200 gives 1 and 400 gives 0.5. A change
  // between steps applies to measures read afterwards.
  void SetDpi(float dpi) { te.GetEngine().GetPlatform().screen.dpi = dpi; }

  TestEngine te;
};

TEST_F(FingersTest, TwoScriptedFingersPinchThenTwist) {
  // The first value is the exact number of fingers wanted, the second leaves out those that
  // started over the UI. With two fingers down, a filter for one gives an empty list, not the
  // first finger.
  const Filter two{2, true};
  const Filter one{1, true};
  // Frame 1 both go down 100 px apart; frame 2 they spread to 200 px; frame 3 they turn 30
  // degrees counter-clockwise about their centre; frame 4 both lift.
  const Vector2 c{540, 960};
  // Script frames count from the next step, starting at 0. A press without a frame lands in the
  // first step, and the 1, 2 and 3 below are the frames 2, 3 and 4 named above.
  const int a = Script().Press(OnCircle(c, 50, 0));
  const int b = Script().Press(OnCircle(c, 50, 180));
  Script().Move(a, OnCircle(c, 100, 0), 1);
  Script().Move(b, OnCircle(c, 100, 180), 1);
  Script().Move(a, OnCircle(c, 100, 30), 2);
  Script().Move(b, OnCircle(c, 100, 210), 2);
  Script().Release(a, 3);
  Script().Release(b, 3);

  te.Step();
  std::vector<Finger> f = two.GetFingers();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_TRUE(one.GetFingers().empty()) << "exactly one finger is asked for";
  EXPECT_FLOAT_EQ(Fingers::PinchRatio(f), 1.f) << "a new finger's last position is its position";
  EXPECT_EQ(f[0].lastPosition, f[0].position);
  EXPECT_EQ(f[0].startPosition, f[0].position);

  te.Step();
  f = two.GetFingers();
  ASSERT_EQ(f.size(), 2u);
  // The distance grows from 100 to 200 px, so the ratio is 100 / 200 = 0.5. The fingers move
  // equally in opposite directions, so twist and centre stay still.
  EXPECT_NEAR(Fingers::PinchRatio(f), 0.5f, 1e-5f);
  EXPECT_NEAR(Fingers::PinchScale(f), 2.f, 1e-5f);
  EXPECT_NEAR(Fingers::TwistDegrees(f), 0.f, 1e-3f);
  EXPECT_NEAR(Fingers::ScaledDelta(f).Magnitude(), 0.f, 1e-3f);

  SetDpi(400);  // scaled pixels are half a pixel now
  te.Step();
  f = two.GetFingers();
  ASSERT_EQ(f.size(), 2u);
  // Twist and ratio don't depend on density: a turn from 0 to 30 degrees at a constant 200 px
  // apart gives 30 and 1 although the factor has just halved.
  EXPECT_NEAR(Fingers::TwistDegrees(f), 30.f, 1e-2f);
  EXPECT_NEAR(Fingers::PinchRatio(f), 1.f, 1e-5f);
  EXPECT_NEAR(Fingers::ScreenCenter(f).x, c.x, 1e-3f);
  EXPECT_FLOAT_EQ(Fingers::ScalingFactor(), 0.5f);
  // A finger has age 0 in the frame it goes down. Two more steps of 1/60 s have passed, so the age
  // is 2/60, not 3/60.
  EXPECT_NEAR(f[0].age, 2.f / 60, 1e-4f);

  te.Step();
  EXPECT_TRUE(Fingers::All().empty());
  EXPECT_TRUE(two.GetFingers().empty());
}

struct TapCase {
  const char* name;
  int holdFrames;  // frames of 0.1 s between down and up
  float movePixels;
  float dpi;
  bool tap;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapTest : public FingersTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  TapTest() : FingersTest(TenthSecondFrames()) {}
  // Static because its result is an argument to the base constructor, which runs before this
  // object's own part exists.
  static engine::test::Options TenthSecondFrames() {
    engine::test::Options o;
    // At 0.1 s a frame the time limit falls on a whole number of frames: five are 0.5 s, six are
    // 0.6 s.
    o.frameDelta = 0.1f;
    return o;
  }
};

TEST_P(TapTest, TapsOnlyWithinTimeAndDistance) {
  const TapCase& c = GetParam();
  SetDpi(c.dpi);
  // The three handlers share one list, so the test checks the order across events and catches
  // repeated ones as well as missing ones.
  std::vector<std::string> events;
  auto record = [&events](const char* kind) {
    return Delegate<void(const Finger&)>::FromCallable([&events, kind](const Finger& f) {
      events.push_back(std::string(kind) + " " + std::to_string(f.id) + " at " + f.position.ToString());
    });
  };
  Fingers::Down().Add(record("down"));
  Fingers::Up().Add(record("up"));
  Fingers::Tap().Add(record("tap"));

  const int id = Script().Press({500, 500});
  // The move is set for frame 1, which comes before the release only when the finger is held for
  // at least 2 frames, as in the moved cases.
  if (c.movePixels != 0) Script().Move(id, {500 + c.movePixels, 500}, 1);
  Script().Release(id, c.holdFrames);
  // Frame 0 presses and frame holdFrames releases, which takes holdFrames + 1 steps. The extra
  // step would show a late or repeated event.
  te.Step(c.holdFrames + 2);

  const std::string end = Vector2(500 + c.movePixels, 500).ToString();
  std::vector<std::string> expected = {"down 0 at (500.00, 500.00)", "up 0 at " + end};
  // A tap is reported after the up and at the same position; a press that is too long or moves too
  // far still gives its down and up.
  if (c.tap) expected.push_back("tap 0 at " + end);
  EXPECT_EQ(events, expected);
}

// Both limits are inclusive. 5 x 0.1 s = 0.5 s taps and 0.6 s doesn't; 25 px at 200 dpi taps and
// 26 doesn't. At 400 dpi the factor is 0.5, so 50 px count as 25 and tap, while 52 count as 26 and
// don't.
INSTANTIATE_TEST_SUITE_P(Fingers, TapTest,
                         ::testing::Values(TapCase{"QuickTap", 1, 0, 200, true},
                                           TapCase{"HeldHalfASecond", 5, 0, 200, true},
                                           TapCase{"HeldLonger", 6, 0, 200, false},
                                           TapCase{"Moved25Pixels", 2, 25, 200, true},
                                           TapCase{"Moved26Pixels", 2, 26, 200, false},
                                           TapCase{"Moved50PixelsOnADenseScreen", 2, 50, 400, true},
                                           TapCase{"Moved52PixelsOnADenseScreen", 2, 52, 400, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(FingersTest, FingersThatWentDownOverTheUiAreLeftOutByFilters) {
  std::vector<Vector2> asked;
  // Here the UI is the area above y = 1500, so (100, 1800) is on it and (100, 100) isn't. The list
  // records each question asked.
  Fingers::SetOverGuiTest([&asked](const Vector2& p) {
    asked.push_back(p);
    return p.y > 1500;
  });
  const int overUi = Script().Press({100, 1800});
  Script().Press({100, 100});
  Script().Move(overUi, {100, 100}, 1);  // leaving the UI does not change where it started
  // After the second step both fingers stand at (100, 100), so only the remembered start can tell
  // them apart.
  te.Step(2);

  ASSERT_EQ(Fingers::All().size(), 2u);
  EXPECT_TRUE(Fingers::All()[0].startedOverGui);
  EXPECT_FALSE(Fingers::All()[1].startedOverGui);
  EXPECT_EQ(asked.size(), 2u) << "asked once, when each finger went down";

  struct Case {
    Filter filter;
    std::size_t count;
  };
  // Two fingers are down and one started over the UI. Ignoring it leaves 1, so a filter for 1
  // matches and one for 2 gives nothing; counting it, 2 matches and 3 doesn't. A count of 0 takes
  // any number, giving 1 or 2.
  for (const Case& c : {Case{{1, true}, 1}, Case{{2, true}, 0}, Case{{2, false}, 2}, Case{{0, true}, 1},
                        Case{{0, false}, 2}, Case{{3, false}, 0}}) {
    SCOPED_TRACE("count " + std::to_string(c.filter.count) + (c.filter.ignoreStartedOverGui ? " ignoring" : ""));
    EXPECT_EQ(c.filter.GetFingers().size(), c.count);
    EXPECT_EQ(c.filter.FingerCount(), static_cast<int>(c.count)) << "counts what the list would hold";
  }
  // Counts alone wouldn't show which finger was dropped. The extra parentheses keep the
  // preprocessor from splitting the macro argument at the comma inside the braces.
  EXPECT_FALSE((Filter{1, true}.GetFingers().at(0).startedOverGui));

  // A UI test that throws is logged and counts as not over the UI.
  Fingers::SetOverGuiTest([](const Vector2&) -> bool { throw std::runtime_error("ui gone"); });
  // The earlier two fingers were not released, so the new one is last in the list and back() picks
  // it.
  Script().Press({5, 5});
  te.Step();
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Exception, "ui gone"));
  EXPECT_FALSE(Fingers::All().back().startedOverGui);
}

// An empty useMouse leaves the setting untouched, so the platform decides: on for desktop, off for
// mobile.
struct MouseCase {
  const char* name;
  bool mobile;
  std::optional<bool> useMouse;
  int button;
  bool finger;
};
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class MouseFingerTest : public FingersTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseFingerTest, LeftButtonStandsInForAFingerWhenAllowed) {
  const MouseCase& c = GetParam();
  te.GetEngine().GetPlatform().application.isMobile = c.mobile;
  if (c.useMouse) Fingers::SetUseMouse(*c.useMouse);
  EXPECT_EQ(Fingers::UseMouse(), c.useMouse.value_or(!c.mobile));
  // The button goes down at (10, 10) in frame 0, reaches (40, 50) in frame 1 and is up in frame 2,
  // hence the three steps.
  Script().MouseDrag(c.button, {10, 10}, {40, 50}, 1);

  te.Step();
  ASSERT_EQ(Fingers::All().size(), c.finger ? 1u : 0u);
  if (!c.finger) return;
  EXPECT_EQ(Fingers::All()[0].id, Finger::kMouseId);
  te.Step();
  ASSERT_EQ(Fingers::All().size(), 1u);
  EXPECT_EQ(Fingers::All()[0].position, Vector2(40, 50));
  EXPECT_EQ(Fingers::All()[0].lastPosition, Vector2(10, 10));
  te.Step();
  EXPECT_TRUE(Fingers::All().empty());
}

INSTANTIATE_TEST_SUITE_P(Fingers, MouseFingerTest,
                         ::testing::Values(MouseCase{"DesktopByDefault", false, std::nullopt, 0, true},
                                           MouseCase{"NotOnAPhone", true, std::nullopt, 0, false},
                                           MouseCase{"SwitchedOff", false, false, 0, false},
                                           MouseCase{"SwitchedOnOnAPhone", true, true, 0, true},
                                           MouseCase{"RightButtonIsNoFinger", false, std::nullopt, 1, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(FingersTest, TouchesTakeOverFromTheMouse) {
  Script().MoveMouse({700, 700});
  // The button is not released in this test, so the mouse finger can only end because of the
  // touch.
  Script().PressButton(0);
  te.Step();
  ASSERT_EQ(Fingers::All().size(), 1u);
  EXPECT_EQ(Fingers::All()[0].id, Finger::kMouseId);

  int ups = 0;
  Fingers::Up().Add(Delegate<void(const Finger&)>::FromCallable([&ups](const Finger& f) {
    EXPECT_EQ(f.id, Finger::kMouseId);
    ++ups;
  }));
  const int touch = Script().Press({100, 100});
  // One step makes the exchange: the mouse finger ends with an Up event, so listeners aren't left
  // holding it, and the touch takes its place.
  te.Step();
  ASSERT_EQ(Fingers::All().size(), 1u);
  EXPECT_EQ(Fingers::All()[0].id, touch) << "while a touch is down the mouse is no finger";
  EXPECT_EQ(ups, 1);
}

TEST_F(FingersTest, AThrowingHandlerIsLoggedAndTrackingGoesOn) {
  // This handler throws in the first step. The finger must be kept and followed all the same, or
  // the release in the second step couldn't give the tap.
  Fingers::Down().Add(
      Delegate<void(const Finger&)>::FromCallable([](const Finger&) { throw std::runtime_error("handler failed"); }));
  int taps = 0;
  Fingers::Tap().Add(Delegate<void(const Finger&)>::FromCallable([&taps](const Finger&) { ++taps; }));
  Script().Tap({1, 1});
  te.Step(2);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Exception, "handler failed"));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace enginetest
