// The input facade as the engine fills it in its input step from the scripted source: touch
// phases and deltas, touches as button 0, mouse buttons, the wheel and keys, what a behaviour
// sees in the same frame, and how faulty sources are read.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::LogLevel;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::test::TestEngine;

class InputTest : public ::testing::Test {
 protected:
  engine::input::ScriptedInput& Script() { return te.Input(); }
  // Members are destroyed in reverse order of declaration, so this one has to stay above the
  // engine.
  Trace trace;  // outlives the engine, whose shutdown hooks still write
  TestEngine te;
};

TEST_F(InputTest, TapIsDownForOneFrameThenUpAndGone) {
  Script().Tap({100, 200});
  EXPECT_EQ(Input::TouchCount(), 0) << "nothing before the next step";

  te.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(100, 200));
  EXPECT_EQ(t.delta, Vector2());
  EXPECT_TRUE(Input::ButtonDown(0));
  EXPECT_TRUE(Input::ButtonHeld(0));
  EXPECT_FALSE(Input::ButtonUp(0));
  EXPECT_EQ(Input::PointerPosition(), Vector2(100, 200));

  te.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  // A lifted touch stays in the list for one frame with phase Ended, while button 0 already reads
  // as up, so a reader can still see where it lifted.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::ButtonDown(0));
  EXPECT_FALSE(Input::ButtonHeld(0));
  EXPECT_TRUE(Input::ButtonUp(0));

  te.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::ButtonUp(0));
  // An index past the touches throws instead of giving an empty touch, so callers check the count
  // first.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_TRUE(Script().Idle());
}

TEST_F(InputTest, DragMovesInEqualStepsAndHoldStandsStill) {
  // Three moves from (0, 0) to (90, 30) make steps of (30, 10). With the press before and the
  // release after, the drag takes five frames; the hold of 2 is released in frame 2 and takes
  // three.
  const int drag = Script().Drag({0, 0}, {90, 30}, 3);
  const int hold = Script().Hold({500, 500}, 2);
  EXPECT_NE(drag, hold);

  struct Seen {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  const std::vector<Seen> dragFrames = {{TouchPhase::Began, {0, 0}, {0, 0}},
                                        {TouchPhase::Moved, {30, 10}, {30, 10}},
                                        {TouchPhase::Moved, {60, 20}, {30, 10}},
                                        {TouchPhase::Moved, {90, 30}, {30, 10}},
                                        {TouchPhase::Ended, {90, 30}, {0, 0}}};
  const std::vector<TouchPhase> holdFrames = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended};
  for (std::size_t frame = 0; frame < dragFrames.size(); ++frame) {
    te.Step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    bool sawDrag = false;
    bool sawHold = false;
    for (const Touch& t : Input::Touches()) {
      // Touches are matched by id, and the two flags catch a missing one, which the loop alone
      // would pass over.
      if (t.id == drag) {
        sawDrag = true;
        EXPECT_EQ(t.phase, dragFrames[frame].phase);
        EXPECT_EQ(t.position, dragFrames[frame].position);
        EXPECT_EQ(t.delta, dragFrames[frame].delta);
      } else if (t.id == hold) {
        sawHold = true;
        // An assertion that stops the test, since a hold lasting too long would otherwise read
        // past the end of holdFrames.
        ASSERT_LT(frame, holdFrames.size());
        EXPECT_EQ(t.phase, holdFrames[frame]);
        EXPECT_EQ(t.delta, Vector2());
      }
    }
    EXPECT_TRUE(sawDrag);
    EXPECT_EQ(sawHold, frame < holdFrames.size());
    // Button 0 stays held while any finger is down, and is released with the last one.
    EXPECT_EQ(Input::ButtonHeld(0), frame < 4);
    // The second finger lifting in frame 2 makes no button event, because the drag still holds
    // button 0.
    EXPECT_EQ(Input::ButtonDown(0), frame == 0);
    EXPECT_EQ(Input::ButtonUp(0), frame == 4);
    EXPECT_EQ(Input::PointerPosition(), Input::GetTouch(0).position) << "the first touch is the pointer";
  }
}

TEST_F(InputTest, MouseButtonsWheelAndKeysChangeForOneFrame) {
  Script().Click(1, {300, 400});
  // The last argument is the frame, counted from the next step, so button 2 is held through frames
  // 1 and 2 and is up in 3. Both scrolls fall in frame 1: 2 + 1 notches at 0.1 each give 0.3.
  Script().PressButton(2, 1);
  Script().ReleaseButton(2, 3);
  Script().Scroll(2, 1);
  Script().Scroll(1, 1);
  Script().TapKey(KeyCode::F);
  Script().PressKey(KeyCode::Space, 1);

  te.Step();  // frame 0 of the script
  EXPECT_TRUE(Input::ButtonDown(1));
  EXPECT_TRUE(Input::ButtonHeld(1));
  EXPECT_FALSE(Input::ButtonHeld(0));
  EXPECT_EQ(Input::PointerPosition(), Vector2(300, 400));
  EXPECT_EQ(Input::MousePosition(), Vector2(300, 400));
  EXPECT_TRUE(Input::KeyDown(KeyCode::F));
  EXPECT_TRUE(Input::KeyHeld(KeyCode::F));
  EXPECT_FLOAT_EQ(Input::ScrollDelta(), 0.f);

  te.Step();  // frame 1
  EXPECT_TRUE(Input::ButtonUp(1));
  EXPECT_FALSE(Input::ButtonHeld(1));
  EXPECT_TRUE(Input::ButtonDown(2));
  EXPECT_FLOAT_EQ(Input::ScrollDelta(), 0.3f) << "0.1 per notch, notches of one frame add up";
  EXPECT_TRUE(Input::KeyUp(KeyCode::F));
  EXPECT_TRUE(Input::KeyDown(KeyCode::Space));

  te.Step();  // frame 2
  EXPECT_FLOAT_EQ(Input::ScrollDelta(), 0.f) << "the wheel counts for its frame only";
  EXPECT_TRUE(Input::ButtonHeld(2));
  EXPECT_FALSE(Input::ButtonDown(2));
  EXPECT_TRUE(Input::KeyHeld(KeyCode::Space));
  EXPECT_FALSE(Input::KeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::KeyUp(KeyCode::F));

  te.Step();  // frame 3
  EXPECT_TRUE(Input::ButtonUp(2));
  EXPECT_FALSE(Input::ButtonDown(7)) << "an unknown button is never down";
}

TEST_F(InputTest, BehavioursSeeThisFramesInputInEveryPhase) {
  engine::Ref<engine::SceneObject> o = te.Create("Reader");
  o->AddComponent<Probe>(&trace, "r", 0, [this](Probe&, std::string_view hook) {
    if (Input::ButtonDown(0)) trace.Add("down:" + std::string(hook) + "@" + std::to_string(engine::Time::FrameCount()));
  });
  Script().Tap({10, 10}, 1);  // pressed in frame 2
  // The third step releases the tap. The exact list then shows that down lasts for frame 2 alone
  // and that input is already in place when FixedUpdate runs, ahead of Update and LateUpdate.
  te.Step(3);
  const std::vector<std::string> seen = trace.With("down:");
  EXPECT_EQ(seen, (std::vector<std::string>{"down:FixedUpdate@2", "down:Update@2", "down:LateUpdate@2"}));
}

TEST_F(InputTest, ScriptMistakesAreWarnedAndChangeNothing) {
  Script().Move(42, {1, 1});
  Script().PressButton(5);
  te.Step();
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "finger 42 is not down"));
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "mouse button 5"));
  EXPECT_EQ(Input::TouchCount(), 0);
  // Without a camera the world point has no screen position to press, so -1 is returned in place
  // of a finger id.
  EXPECT_EQ(Script().TapWorld({0, 0, 0}), -1) << "no main camera";
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "no main camera"));
}

// A source that plays fixed frames, to see how the input system reads faulty ones.
class FixedSource final : public engine::input::InputSource {
 public:
  explicit FixedSource(std::vector<engine::input::InputFrame> frames) : frames_(std::move(frames)) {}
  engine::input::InputFrame Poll() override {
    // Running out gives an empty frame instead of an index past the end; to the input system that
    // is a source reporting no touches.
    if (next_ >= frames_.size()) return {};
    return frames_[next_++];
  }

 private:
  std::vector<engine::input::InputFrame> frames_;
  std::size_t next_ = 0;
};

TEST_F(InputTest, FaultySourcesAreReadSoundly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine::input::InputFrame first;
  first.touches = {Touch{3, {10, 10}, {}, TouchPhase::Moved},   // its start was missed
                   Touch{3, {99, 99}, {}, TouchPhase::Moved}};  // the same finger twice
  first.mousePosition = {5, 5};
  engine::input::InputFrame second;
  second.touches = {Touch{3, {nan, 20}, {}, TouchPhase::Moved}};
  second.mousePosition = {nan, nan};
  second.scrollNotches = std::numeric_limits<float>::infinity();
  engine::input::InputFrame third;
  third.touches = {Touch{3, {10, 10}, {}, TouchPhase::Moved}};
  te.GetEngine().GetInput().SetSource(std::make_unique<FixedSource>(std::vector{first, second, third}));

  te.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  // The phase follows from what the input system saw before, not from the source: finger 3 is new,
  // so Moved is read as Began. The first of the two reports wins and (99, 99) is dropped.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "touch 3 reported twice"));

  te.Step();
  // One bad component discards the whole position, the valid 20 included, so the finger stays at
  // (10, 10). With no change it is Stationary, though the source said Moved.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10)) << "a position that is not a number keeps the last";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::MousePosition(), Vector2(5, 5));
  // An infinite number of notches counts as no scrolling.
  EXPECT_FLOAT_EQ(Input::ScrollDelta(), 0.f);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "not a number"));

  // Null is refused and the old source stays. Its third frame repeats (10, 10), so the touch is
  // still there and Stationary.
  te.GetEngine().GetInput().SetSource(nullptr);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "null input source"));
  te.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "the source was kept";
}

TEST_F(InputTest, AFingerDownAndUpWithinOneFrameStillTaps) {
  engine::input::InputFrame frame;
  // The only report of finger 7 is already Ended. The tracker must still raise down, up and tap,
  // in that order, within one step and keep no finger afterwards.
  frame.touches = {Touch{7, {300, 300}, {}, TouchPhase::Ended}};
  te.GetEngine().GetInput().SetSource(std::make_unique<FixedSource>(std::vector{frame}));
  std::vector<std::string> events;
  auto record = [&events](const char* kind) {
    return engine::Delegate<void(const engine::input::Finger&)>::FromCallable(
        [&events, kind](const engine::input::Finger& f) { events.push_back(kind + std::to_string(f.id)); });
  };
  engine::input::Fingers::Down().Add(record("down"));
  engine::input::Fingers::Up().Add(record("up"));
  engine::input::Fingers::Tap().Add(record("tap"));
  te.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"down7", "up7", "tap7"}));
  EXPECT_TRUE(engine::input::Fingers::All().empty());
}

// A plain TEST without the fixture, so no engine is created here. The facade answers with nothing
// held and a zero position instead of failing.
TEST(InputWithoutEngineTest, NothingIsDown) {
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::ButtonHeld(0));
  EXPECT_FALSE(Input::KeyHeld(KeyCode::Space));
  EXPECT_EQ(Input::PointerPosition(), Vector2());
}

}  // namespace
}  // namespace enginetest
