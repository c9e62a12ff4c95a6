// The animated button driven by scripted touches through the UI event system: the global click
// block in real time, the click filters, long clicks in game time, the press bounce and look, and
// drag and scroll events handed to the handlers above it.
#include "game/presentation/ui/AnimatedButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;
namespace ui = engine::ui;

// Records the drag and scroll events it gets.
class DragRecorder : public engine::Behaviour,
                     public ui::IPotentialDrag,
                     public ui::IBeginDrag,
                     public ui::IDrag,
                     public ui::IEndDrag,
                     public ui::IScroll {
 public:
  // Both lists grow by one for each event, so the same index in seen and positions belongs to the
  // same event.
  std::vector<std::string> seen;
  std::vector<Vector2> positions;
  void OnInitializePotentialDrag(ui::PointerEvent& e) override { Add("PotentialDrag", e); }
  void OnBeginDrag(ui::PointerEvent& e) override { Add("BeginDrag", e); }
  void OnDrag(ui::PointerEvent& e) override { Add("Drag", e); }
  void OnEndDrag(ui::PointerEvent& e) override { Add("EndDrag", e); }
  void OnScroll(ui::PointerEvent& e) override { Add("Scroll", e); }

 private:
  void Add(const char* kind, const ui::PointerEvent& e) {
    seen.emplace_back(kind);
    positions.push_back(e.position);
  }
};

class AnimatedButtonTest : public ::testing::Test {
 protected:
  // The options pass through so that a derived fixture can choose another frame length. The engine
  // member is built before this body runs, which the objects created here need.
  explicit AnimatedButtonTest(engine::test::Options options = {}) : engine(options) {
    canvas = engine::SceneObject::Create("Canvas", {}, true);
    canvas->AddComponent<ui::Canvas>();
    engine.Create("EventSystem")->AddComponent<ui::EventSystem>();
  }

  // A button image of 400 x 400 whose lower-left corner is at `min`, under `parent` (the canvas
  // when unset).
  AnimatedButton& MakeButton(const std::string& name, Vector2 min, std::function<void(AnimatedButton&)> setUp = {},
                             engine::Ref<engine::SceneObject> parent = {}) {
    engine::Ref<engine::SceneObject> o = engine::SceneObject::Create(
        name, engine::Ref<engine::Transform>(&(parent ? parent : canvas)->GetTransform()), true);
    auto& rect = static_cast<ui::RectTransform&>(o->GetTransform());
    // With anchors and pivot all at the lower left, the anchored position is the button's own
    // corner. A button at (340, 760) therefore covers x 340 to 740 and y 760 to 1160, and its
    // centre is (540, 960), where most tests press.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta({400, 400});
    o->AddComponent<ui::Image>();
    // Set up as a dialog template would be, before the button wakes.
    o->SetActive(false);
    AnimatedButton& button = o->AddComponent<AnimatedButton>();
    // Runs while the object is inactive, so whatever it sets is already there when the button
    // wakes.
    if (setUp) setUp(button);
    o->SetActive(true);
    return button;
  }
  // The counter is captured by reference, so it has to live for as long as the button may still be
  // clicked.
  void CountClicks(AnimatedButton& button, int& clicks) {
    button.onClick().Add(engine::Delegate<void()>::FromCallable([&clicks] { ++clicks; }));
  }

  // Declared before the canvas so that it is built first and destroyed last.
  engine::test::TestEngine engine;
  engine::Ref<engine::SceneObject> canvas;
};

// Two taps: the first on button A at script frame 0 (click in engine frame 2), the second on B.
struct BlockCase {
  std::string name;
  bool quickClick;
  float timeScale;
  int secondTapFrame;
  bool secondClicks;
};

std::ostream& operator<<(std::ostream& os, const BlockCase& c) {
  return os << c.name;
}

class AnimatedButtonBlockTest : public AnimatedButtonTest, public ::testing::WithParamInterface<BlockCase> {};

// Button A's click starts a block shared by all buttons, and the tap on B shows whether it is
// still on. The time scale varies because the block must run on real time.
TEST_P(AnimatedButtonBlockTest, AClickBlocksEveryButtonForAShortRealTime) {
  const BlockCase& c = GetParam();
  engine::Time::SetScale(c.timeScale);
  int clicksA = 0;
  int clicksB = 0;
  AnimatedButton& a = MakeButton("A", {100, 100}, [&](AnimatedButton& b) { b.quickClick = c.quickClick; });
  // A covers x 100 to 500 and B x 600 to 1000, so the taps at 300 and 800 each hit just one of
  // them.
  AnimatedButton& b = MakeButton("B", {600, 100});
  CountClicks(a, clicksA);
  CountClicks(b, clicksB);
  engine.Input().Tap({300, 300}, 0);
  engine.Input().Tap({800, 300}, c.secondTapFrame);
  // A tap scripted for frame n clicks in engine frame n + 2, so three extra steps are enough to
  // take in the second click.
  engine.Step(c.secondTapFrame + 3);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, c.secondClicks ? 1 : 0);
  // B's click starts a block of its own, so this waits long enough for that one to end too. The
  // flag is static and would otherwise carry over to other buttons.
  engine.Step(40);
  EXPECT_FALSE(AnimatedButton::blockInput) << "every block ends";
}

// The pairs sit on either side of each limit. At 1/60 s a frame, 17 frames are 0.283 s and 18 are
// 0.3 s; for a quick click, 5 frames are 0.083 s and 6 are 0.1 s.
INSTANTIATE_TEST_SUITE_P(Blocks, AnimatedButtonBlockTest,
                         ::testing::Values(BlockCase{"SecondTapInsideThreeTenthsIsDropped", false, 1.0f, 17, false},
                                           BlockCase{"SecondTapAfterThreeTenthsClicks", false, 1.0f, 18, true},
                                           BlockCase{"QuickClickDropsInsideOneTenth", true, 1.0f, 5, false},
                                           BlockCase{"QuickClickUnblocksAfterOneTenth", true, 1.0f, 6, true},
                                           BlockCase{"BlockEndsWhileGameTimeIsPaused", false, 0.0f, 18, true},
                                           BlockCase{"PausedGameStillBlocks", false, 0.0f, 10, false}),
                         [](const auto& p) { return p.param.name; });

struct FilterCase {
  std::string name;
  // May be empty, in which case MakeButton skips it.
  std::function<void(AnimatedButton&)> setUp;
  std::function<void(engine::test::TestEngine&, Vector2)> gesture;
  int clicks;
  std::vector<std::string> pointEvents;  // OnPointDown / OnPointUp, in order
};

std::ostream& operator<<(std::ostream& os, const FilterCase& c) {
  return os << c.name;
}

class AnimatedButtonFilterTest : public AnimatedButtonTest, public ::testing::WithParamInterface<FilterCase> {};

// Each case sets up one button, plays one gesture from its centre and compares the clicks with the
// point events. Every case expects both down and up, so the filters hold back the click alone.
TEST_P(AnimatedButtonFilterTest, ClickIsDeliveredOnlyWhenNoFilterDropsIt) {
  const FilterCase& c = GetParam();
  int clicks = 0;
  std::vector<std::string> points;
  AnimatedButton& button = MakeButton("Button", {340, 760}, c.setUp);
  CountClicks(button, clicks);
  button.OnPointDown.Add(engine::Delegate<void()>::FromCallable([&points] { points.push_back("down"); }));
  button.OnPointUp.Add(engine::Delegate<void()>::FromCallable([&points] { points.push_back("up"); }));
  c.gesture(engine, {540, 960});
  // Has to outlast the longest gesture, the slow drag of 22 steps, which is released at frame 25.
  engine.Step(40);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(points, c.pointEvents);
}

// A plain function with the gesture signature, so that several cases can name it; the frame is
// left to Tap's default.
void Tap(engine::test::TestEngine& e, Vector2 at) {
  e.Input().Tap(at);
}

// Down, a first move just past the drag threshold, then equal steps, then up.
std::function<void(engine::test::TestEngine&, Vector2)> SlowDrag(float first, float step, int steps) {
  // The numbers are captured by value because the gesture runs long after SlowDrag has returned.
  return [first, step, steps](engine::test::TestEngine& e, Vector2 at) {
    const int finger = e.Input().Press(at, 0);
    Vector2 p = at + Vector2(first, 0);
    e.Input().Move(finger, p, 1);
    for (int i = 0; i < steps; ++i) {
      p = p + Vector2(step, 0);
      e.Input().Move(finger, p, 2 + i);
    }
    // The last move is at frame steps + 1, so the finger rests for a whole frame before it lifts,
    // and the release itself carries no movement.
    e.Input().Release(finger, 3 + steps);
  };
}

// The drags differ in speed and length. The fast one covers 70 pixels at 10 a frame. The slow ones
// cover 11 + 22 * 3 = 77 pixels, which drops the click, and 11 + 20 * 2 = 51, which keeps it. All
// of them end within 200 pixels of the centre, so the finger is still over the button and leaving
// it cannot be the reason.
INSTANTIATE_TEST_SUITE_P(
    Filters, AnimatedButtonFilterTest,
    ::testing::Values(FilterCase{"PlainTapClicks", {}, Tap, 1, {"down", "up"}},
                      FilterCase{"NotInteractableOnlyRaisesPointEvents",
                                 [](AnimatedButton& b) { b.interactable = false; },
                                 Tap,
                                 0,
                                 {"down", "up"}},
                      FilterCase{"LoadingMaskShowingDropsTheClick",
                                 [](AnimatedButton& b) { b.loadingMask = engine::SceneObject::Create("Mask"); },
                                 Tap,
                                 0,
                                 {"down", "up"}},
                      FilterCase{"GlobalBlockDropsTheClick",
                                 [](AnimatedButton&) { AnimatedButton::blockInput = true; },
                                 Tap,
                                 0,
                                 {"down", "up"}},
                      FilterCase{"RightButtonDoesNothing",
                                 {},
                                 [](engine::test::TestEngine& e, Vector2 at) { e.Input().Click(1, at); },
                                 0,
                                 {"down", "up"}},
                      FilterCase{
                          "FastDragOfSeventyPixelsGivesNoClick",
                          {},
                          [](engine::test::TestEngine& e, Vector2 at) { e.Input().Drag(at, at + Vector2(70, 0), 7); },
                          0,
                          {"down", "up"}},
                      FilterCase{"SlowDragFarFromItsStartGivesNoClick", {}, SlowDrag(11, 3, 22), 0, {"down", "up"}},
                      FilterCase{"DragOfFiftyPixelsEndingSlowlyClicks", {}, SlowDrag(11, 2, 20), 1, {"down", "up"}}),
    [](const auto& p) { return p.param.name; });

TEST_F(AnimatedButtonTest, NotInteractableKeepsItsRestingLook) {
  AnimatedButton& button = MakeButton("Button", {340, 760}, [](AnimatedButton& b) { b.colorTint = true; });
  button.SetInteractable(false);
  ui::Image& image = *button.BtnImage();
  EXPECT_EQ(image.color, button.disableColor);
  engine.Input().Hold({540, 960}, 10);
  // Checked after every frame, since a press look that came and went would not show at the end.
  // Fourteen frames cover the hold of ten and the release after it.
  for (int i = 0; i < 14; ++i) {
    engine.Step();
    EXPECT_EQ(button.GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(image.color, button.disableColor);
  }
  // The normal colour must be back at once, without a frame in between.
  button.SetInteractable(true);
  EXPECT_EQ(image.color, button.normalColor);
}

class AnimatedButtonLongClickTest : public AnimatedButtonTest {
 protected:
  AnimatedButtonLongClickTest() : AnimatedButtonTest(HundredthFrames()) {}
  // Static because it is called to build the base class, before this object exists. Frames of 0.01
  // s are fine enough to tell the long-click times apart.
  static engine::test::Options HundredthFrames() {
    engine::test::Options options;
    options.frameDelta = 0.01f;
    return options;
  }
};

TEST_F(AnimatedButtonLongClickTest, HoldingFiresAtThreeHundredFiftyMillisecondsThenEveryEightyAndNoClick) {
  int clicks = 0;
  std::vector<float> fired;
  float pressedAt = -1;
  AnimatedButton& button = MakeButton("Button", {340, 760}, [](AnimatedButton& b) { b.longClickable = true; });
  CountClicks(button, clicks);
  button.OnPointDown.Add(engine::Delegate<void()>::FromCallable([&pressedAt] { pressedAt = engine::Time::Now(); }));
  // Stores the time since the press rather than the clock itself, so the checks do not depend on
  // the frame in which the press arrived.
  button.m_onLongClick.Add(
      engine::Delegate<void()>::FromCallable([&] { fired.push_back(engine::Time::Now() - pressedAt); }));
  engine.Input().Hold({540, 960}, 50);  // 0.5 s
  engine.Step(60);
  // Over a hold of 0.5 s the long click fires at about 0.35 s and 0.43 s. A third would be due at
  // 0.51 s at the earliest, after the release.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_GE(fired[0], 0.35f - 1e-4f);
  // A timer is only seen to run out at a frame, so each firing may come up to one frame of 0.01 s
  // late; the 1e-4 takes up float rounding.
  EXPECT_LE(fired[0], 0.36f + 1e-4f);
  EXPECT_GE(fired[1] - fired[0], 0.08f - 1e-4f);
  EXPECT_LE(fired[1] - fired[0], 0.09f + 1e-4f);
  EXPECT_EQ(clicks, 0) << "a press that long-clicked gives no click";
  // The mark that swallowed the click must be cleared again, or the next ordinary press would lose
  // its click as well.
  EXPECT_FALSE(button.isLongClick);
}

TEST_F(AnimatedButtonLongClickTest, LongClickStandsStillWhileGameTimeIsPausedAndStopsWhenThePointerLeaves) {
  int longClicks = 0;
  AnimatedButton& button = MakeButton("Button", {340, 760}, [](AnimatedButton& b) { b.longClickable = true; });
  button.m_onLongClick.Add(engine::Delegate<void()>::FromCallable([&longClicks] { ++longClicks; }));
  engine::Time::SetScale(0.0f);
  engine.Input().Hold({540, 960}, 100);
  // The hold lasts a full second of frames, well past 0.35 s, but no game time goes by. The extra
  // steps play out the release, so the second half starts with no finger down.
  engine.Step(110);
  EXPECT_EQ(longClicks, 0);

  engine::Time::SetScale(1.0f);
  const int finger = engine.Input().Press({540, 960}, 0);
  engine.Input().Move(finger, {1000, 1800}, 20);  // leaves the button before 0.35 s
  // The finger stays down until 0.6 s, outside the button since 0.2 s. A long-click timer that
  // ignored the pointer leaving would have fired by then.
  engine.Input().Release(finger, 60);
  engine.Step(70);
  EXPECT_EQ(longClicks, 0);
  EXPECT_FALSE(button.isButtonDown);
}

TEST_F(AnimatedButtonTest, PressShrinksAndReleaseBouncesInRealTimeWithTintAndSprite) {
  // The test owns both sprites and the button only gets Refs to them, so they have to outlive the
  // last check.
  auto pressed = std::make_unique<engine::Sprite>();
  auto resting = std::make_unique<engine::Sprite>();
  AnimatedButton& button = MakeButton("Button", {340, 760}, [&](AnimatedButton& b) {
    b.colorTint = true;
    b.spriteSwap = true;
    b.clickSprite = engine::MakeRef(*pressed);
    b.GetComponent<ui::Image>()->sprite = engine::MakeRef(*resting);
  });
  ui::Image& image = *button.BtnImage();
  // The resting sprite was put on the image before the button woke, and the button must have
  // remembered it as the one to restore.
  EXPECT_EQ(button.NormalSprite().Get(), resting.get());
  engine::Time::SetScale(0.0f);  // the bounce ignores the time scale
  const int finger = engine.Input().Press({540, 960}, 0);
  engine.Step(6);  // > 1/15 s
  EXPECT_EQ(button.GetTransform().LocalScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
  EXPECT_EQ(image.color, button.pressColor);
  EXPECT_EQ(image.sprite.Get(), pressed.get());
  EXPECT_EQ(ui::EventSystem::Current()->Selected().Get(), &button.GetSceneObject()) << "a press selects the button";

  // Script frames count from the current step, so frame 0 here means now and not the start of the
  // test.
  engine.Input().Release(finger, 0);
  engine.Step(4);  // four real-time updates from the release frame on: the peak
  // On release the scale does not go straight from 0.9 back to 1: it first swings past it to 1.12
  // and then settles. The peak lasts a moment only, so the number of steps before this check
  // matters.
  EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.12f, 1e-3f);
  EXPECT_EQ(image.color, button.normalColor);
  EXPECT_EQ(image.sprite.Get(), resting.get());
  engine.Step(12);
  // The comparison is exact: the bounce has to end on 1 itself, or small errors would add up over
  // many presses.
  EXPECT_EQ(button.GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(button.btnSequence.IsActive());
}

// The button sits in the list and the list in the canvas, with a recorder on each of the two. Both
// must get the same events, so passing them up may not stop at the first handler found.
TEST_F(AnimatedButtonTest, DragAndScrollReachEveryHandlerAboveUnchanged) {
  engine::Ref<engine::SceneObject> list =
      engine::SceneObject::Create("List", engine::Ref<engine::Transform>(&canvas->GetTransform()), true);
  auto& listRect = static_cast<ui::RectTransform&>(list->GetTransform());
  listRect.SetAnchorMin({0, 0});
  listRect.SetAnchorMax({1, 1});
  DragRecorder& outer = canvas->AddComponent<DragRecorder>();
  DragRecorder& inner = list->AddComponent<DragRecorder>();
  int clicks = 0;
  AnimatedButton& button = MakeButton("Button", {340, 760}, {}, list);
  CountClicks(button, clicks);
  engine.Input().Drag({540, 960}, {540, 1060}, 4);
  engine.Step(8);
  // The four moves give four Drag events, and the first of them also brings the BeginDrag.
  const std::vector<std::string> expected{"PotentialDrag", "BeginDrag", "Drag", "Drag", "Drag", "Drag", "EndDrag"};
  EXPECT_EQ(inner.seen, expected);
  EXPECT_EQ(outer.seen, expected);
  // An assert rather than an expect, because the lines below index into the list.
  ASSERT_EQ(inner.positions.size(), expected.size());
  // The drag covers 100 pixels in four moves of 25, so the first Drag, at index 2, is at 960 + 25
  // = 985 and the last, at index 5, at 1060.
  EXPECT_EQ(inner.positions[2], Vector2(540, 985));
  EXPECT_EQ(inner.positions[5], Vector2(540, 1060));
  EXPECT_EQ(clicks, 0);

  // A scroll goes to whatever is under the pointer, so the mouse is first put over the button.
  engine.Input().MoveMouse({540, 960});
  engine.Input().Scroll(1, 1);
  engine.Step(3);
  EXPECT_EQ(inner.seen.back(), "Scroll");
  EXPECT_EQ(outer.seen.back(), "Scroll");
}

TEST_F(AnimatedButtonTest, DisablingMidPressDropsThePressAndEnablingRestoresTheLook) {
  AnimatedButton& button = MakeButton("Button", {340, 760}, [](AnimatedButton& b) { b.longClickable = true; });
  // No release is scripted, so the finger is still down when the button is disabled and only the
  // disabling can end the press.
  engine.Input().Press({540, 960}, 0);
  engine.Step(3);
  ASSERT_TRUE(button.isButtonDown);
  button.SetEnabled(false);
  // Checked without a step in between: disabling must drop the press and stop the bounce at once.
  EXPECT_FALSE(button.isButtonDown);
  EXPECT_FALSE(button.btnSequence.IsActive());
  button.SetEnabled(true);
  // The shrink was cut off after three frames, so the full scale has to be set again and not just
  // left as it was.
  EXPECT_EQ(button.GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
}

}  // namespace

namespace {

// A dialog's handler bound to a button in the template.
class ClickTarget : public engine::Behaviour {
 public:
  int continued = 0;
  void OnClickContinue() { ++continued; }
};

TEST(AnimatedButtonTemplateTest, TemplateFieldsAndListenersBind) {
  engine::test::TestEngine engine;
  // The registry is one for the whole process, so the static makes sure that ClickTarget is
  // registered once even if the test is repeated in the same run. The comma expression only gives
  // the static a value to hold.
  static const bool registered = (engine::TypeRegistry::Instance().Component<ClickTarget>(
                                      "ClickTarget",
                                      [](auto& t) {
                                        // The word template is needed because the type of t is not
                                        // known until the lambda is instantiated.
                                        t.template Base<engine::Behaviour>();
                                        // This string is what the listener's "method" in the
                                        // prefab is matched with, so the two have to be changed
                                        // together.
                                        t.Method("OnClickContinue", &ClickTarget::OnClickContinue);
                                      }),
                                  true);
  (void)registered;
  // The listener names its target by component type, with nothing before the colon, and that
  // resolves to the ClickTarget on the button's own object, as the last check confirms.
  engine.Assets().AddPrefab("ContinueButton", R"({"format": 1, "root": {"name": "Continue", "rect": {},
    "components": [{"type": "Image"}, {"type": "ClickTarget"},
      {"type": "AnimatedButton", "fields": {"quickClick": true, "overshoot": 2, "longClickable": true,
        "m_onClick": {"listeners": [{"target": ":ClickTarget", "method": "OnClickContinue"}]}}}]}})");
  engine::Ref<engine::SceneObject> instance = engine.Instantiate("ContinueButton");
  ASSERT_TRUE(instance);
  engine::Ref<AnimatedButton> button = instance->GetComponent<AnimatedButton>();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->quickClick);
  EXPECT_TRUE(button->longClickable);
  // The prefab writes a whole number, 2, which must still load into a float field.
  EXPECT_EQ(button->overshoot, 2.0f);
  EXPECT_EQ(button->BtnImage().Get(), instance->GetComponent<engine::ui::Image>().Get());
  // Invoked directly, with no touch and no canvas, so this checks only the binding and none of the
  // click filters.
  button->onClick().Invoke();
  EXPECT_EQ(instance->GetComponent<ClickTarget>()->continued, 1);
}

}  // namespace
