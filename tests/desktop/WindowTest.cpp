// The engine in a real window (Xvfb): it opens at 540 x 960 with the Screen following it and its
// resizes (a scaled canvas's buttons staying inside), shows the drawn frame, and turns the
// mouse into the engine's input: a click at a button's centre reaches its onClick through the
// event system, a mouse drag gives what the scripted drag gives, the wheel, the right button and
// keys arrive; closing it or Escape ends the run.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/IBeginDrag.h"
#include "engine/ui/IDrag.h"
#include "engine/ui/IEndDrag.h"
#include "engine/ui/IPointerClick.h"
#include "engine/ui/IPointerDown.h"
#include "engine/ui/IPointerEnter.h"
#include "engine/ui/IPointerExit.h"
#include "engine/ui/IPointerUp.h"
#include "engine/ui/PointerEvent.h"
#include "game/mapgrid/TouchGesture.h"
#include "tests/desktop/support/WindowFixture.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::Vector2;
using engine::desktop::SessionEnd;

// Positions go into the logs as text with the six decimals of std::to_string, so runs that differ
// by less than that still compare equal.
std::string Point(const Vector2& v) {
  return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")";
}

// Writes down every pointer event of touch 0 on its object.
class Recorder : public engine::Behaviour,
                 public engine::ui::IPointerDown,
                 public engine::ui::IPointerUp,
                 public engine::ui::IPointerClick,
                 public engine::ui::IPointerEnter,
                 public engine::ui::IPointerExit,
                 public engine::ui::IBeginDrag,
                 public engine::ui::IDrag,
                 public engine::ui::IEndDrag {
 public:
  // With no log set the recorder stays silent.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(engine::ui::PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(engine::ui::PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(engine::ui::PointerEvent& e) override { Note("Click", e); }
  void OnPointerEnter(engine::ui::PointerEvent& e) override { Note("Enter", e); }
  void OnPointerExit(engine::ui::PointerEvent& e) override { Note("Exit", e); }
  void OnBeginDrag(engine::ui::PointerEvent& e) override { Note("BeginDrag", e); }
  void OnDrag(engine::ui::PointerEvent& e) override { Note("Drag", e); }
  void OnEndDrag(engine::ui::PointerEvent& e) override { Note("EndDrag", e); }

 private:
  void Note(const char* kind, const engine::ui::PointerEvent& e) {
    // Events with pointer id -1 are dropped, so the log holds what the touches cause and nothing
    // from an id that stands for no touch.
    if (log && e.pointerId != -1)
      log->push_back(std::string(kind) + " id" + std::to_string(e.pointerId) + " at" + Point(e.position) + " by" +
                     Point(e.delta) + " from" + Point(e.pressPosition));
  }
};

// Each frame's touches, fingers and the map editor's touch classifier, as the game sees them.
class FrameWatcher : public engine::Behaviour {
 public:
  // Must be set before the first Update, which writes through it unchecked, unlike Recorder.
  std::vector<std::string>* log = nullptr;

 protected:
  // Adds one line on every frame, even an idle one, so comparing two logs also compares how many
  // frames ran and in which frame each pointer event fell.
  void Update() override {
    std::string line = "frame:";
    for (const engine::Touch& t : engine::Input::Touches())
      line += " touch" + std::to_string(t.id) + "/" + std::to_string(static_cast<int>(t.phase)) + Point(t.position) +
              Point(t.delta);
    for (const auto& f : engine::input::Fingers::All())
      line += " finger" + std::to_string(f.id) + Point(f.position) + Point(f.startPosition);
    // Flushed before its two values are read, so the line shows the state this frame's flush left.
    gesture.FlushTouchState();
    line += " gesture" + std::to_string(static_cast<int>(gesture.touchType)) + "/" +
            std::to_string(static_cast<int>(gesture.TouchState));
    if (engine::Input::ButtonDown(0)) line += " button0-down";
    if (engine::Input::ButtonUp(0)) line += " button0-up";
    log->push_back(line);
  }

 private:
  // Kept from frame to frame, so the classifier can follow one touch over the whole drag.
  TouchGesture gesture;
};

// A card under the pointer's path and the watchers.
void DragScene(engine::test::TestEngine& te, std::vector<std::string>& log) {
  // The scripted run opens no window, so the size is set here to the one the window has; both runs
  // then lay out the same scene.
  engine::platform::Screen::SetResolution(540, 960);
  te.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto canvas = engine::SceneObject::Create("Canvas", {}, true);
  canvas->AddComponent<engine::ui::Canvas>();
  auto card = engine::SceneObject::Create("Card", engine::MakeRef(canvas->GetTransform()), true);
  // A cast to a reference throws std::bad_cast if the card has another kind of transform, where a
  // pointer cast would give null.
  auto& rect = dynamic_cast<engine::ui::RectTransform&>(card->GetTransform());
  // Anchors and pivot in the corner make the next numbers plain: the card spans x 50 to 200 and y
  // 150 to 300. The drag starts inside it at (100.5, 200.5) and has left it by its third step, at
  // x 220.5, so leaving the card in mid-drag is covered too.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({50, 150});
  rect.SetSizeDelta({150, 150});
  card->AddComponent<engine::ui::Image>();
  card->AddComponent<Recorder>().log = &log;
  te.Create("Watcher")->AddComponent<FrameWatcher>().log = &log;
}

// The drag covers (200, 60) in five steps, so each step moves the pointer by (40, 12).
constexpr Vector2 kFrom{100.5f, 200.5f};
constexpr Vector2 kTo{300.5f, 260.5f};
constexpr int kSteps = 5;

TEST(WindowDragTest, MouseDragGivesWhatTheScriptedDragGives) {
  HEX_REQUIRE_DISPLAY();
  std::vector<std::string> scripted, mouse;
  {
    // Each run has its own block, so the first engine is gone before the second is made.
    engine::test::TestEngine te;
    DragScene(te, scripted);
    te.Input().Drag(kFrom, kTo, kSteps);
    // Eight frames, as many as the mouse run asks for below: one for the press, five for the moves
    // and two after the release. A different count would make the logs differ by "frame:" lines.
    te.Step(kSteps + 3);
  }
  {
    engine::test::TestEngine te;
    DragScene(te, mouse);
    WindowRig rig(te);
    std::string error;
    ASSERT_TRUE(rig.Open(error)) << error;
    // From here on, each input is followed by its own frame, to match the scripted drag's one step
    // a frame.
    rig.Press(kFrom);
    rig.Frame();
    for (int k = 1; k <= kSteps; ++k) {
      // The cast keeps the division out of integers, where k / kSteps would be 0 until the last
      // step. For k = 1 the pointer goes to (140.5, 212.5).
      rig.Motion(kFrom + (kTo - kFrom) * (static_cast<float>(k) / kSteps));
      rig.Frame();
    }
    rig.Release(kTo);
    rig.Frame(2);
  }
  // Two empty logs would be equal too, so the comparison needs this first.
  ASSERT_FALSE(scripted.empty());
  EXPECT_EQ(mouse, scripted);
  // Looks for a part of any line. The checks below show that the matching logs really hold a drag,
  // since two runs that both missed it would also agree.
  const auto has = [&](const std::string& part) {
    return std::any_of(mouse.begin(), mouse.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("BeginDrag id0"));
  EXPECT_TRUE(has("EndDrag id0"));
  EXPECT_TRUE(has("button0-down"));
}

// Opens a real window before each test; the tests then queue input through the rig and run frames
// to have it handled.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HEX_REQUIRE_DISPLAY();
    std::string error;
    ASSERT_TRUE(rig.Open(error)) << error;
  }

  // A button with an image of its colour, anchored at `anchor` of a canvas scaled from
  // 1080 x 1920; the clicks it got are counted.
  engine::ui::Button& MakeButton(engine::Transform& canvas, const std::string& name, const Vector2& anchor,
                                 const Color& color, int& clicks) {
    auto o = engine::SceneObject::Create(name, engine::MakeRef(canvas), true);
    auto& rect = dynamic_cast<engine::ui::RectTransform&>(o->GetTransform());
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    // The pivot follows the anchor, so a button at corner {1, 1} has its own top right corner
    // there and lies wholly inside the canvas.
    rect.SetPivot(anchor);
    // In canvas units: in the 540 x 960 window the scale is a half, and the button covers 150 x 80
    // pixels.
    rect.SetSizeDelta({300, 160});
    o->AddComponent<engine::ui::Image>().color = color;
    auto& button = o->AddComponent<engine::ui::Button>();
    // The counter is captured by reference, so it must live as long as the button can still be
    // clicked.
    button.onClick.Add(engine::Delegate<void()>::FromCallable([&clicks] { ++clicks; }));
    return button;
  }
  // Also makes the EventSystem that turns touches into clicks, so a test calls this once, before
  // its buttons.
  engine::SceneObject& ScaledCanvas() {
    te.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto canvas = engine::SceneObject::Create("Canvas", {}, true);
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::CanvasScaler>().match = 0.5f;
    return *canvas;
  }
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot
  // is. The result is used directly as a mouse position.
  static Vector2 Centre(const engine::ui::Button& b) {
    const auto corners = dynamic_cast<const engine::ui::RectTransform&>(b.GetTransform()).WorldCorners();
    return {0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
  }

  // Declared before the rig, which is built on it: members are destroyed in reverse order, so the
  // rig goes first.
  engine::test::TestEngine te;
  WindowRig rig{te};
};

TEST_F(WindowTest, OpensPortraitAndTheScreenFollowsIt) {
  EXPECT_EQ(rig.Window().Width(), 540);
  EXPECT_EQ(rig.Window().Height(), 960);
  EXPECT_EQ(engine::platform::Screen::Width(), 540);
  EXPECT_EQ(engine::platform::Screen::Height(), 960);
  // The rate depends on the display, so only its sign can be checked.
  EXPECT_GT(rig.Window().RefreshRate(), 0);
}

TEST_F(WindowTest, WindowShowsTheDrawnFrame) {
  engine::SceneObject& canvas = ScaledCanvas();
  int clicks = 0;
  MakeButton(canvas.GetTransform(), "Draw", {0.5f, 0.5f}, Color::Red(), clicks);
  rig.Frame();
  const std::vector<std::uint32_t> shown = rig.Window().ReadPixels();
  const auto& drawn = rig.Renderer().Frame().Pixels();
  ASSERT_EQ(shown.size(), drawn.size());
  std::size_t differ = 0;
  // Compares the low 24 bits of each pixel and leaves out the top byte; each unequal pair adds
  // one.
  for (std::size_t i = 0; i < shown.size(); ++i) differ += (shown[i] & 0xFFFFFFu) != (drawn[i] & 0xFFFFFFu);
  EXPECT_EQ(differ, 0u);
  // Row 480, column 270 is the middle of the window, where the red button lies. Without this check
  // two equally blank images would pass.
  EXPECT_TRUE(Near(Rgb::Of(shown[480u * 540u + 270u]), {255, 0, 0}));
}

// One click: where it lands, how fast it is and how many times onClick must run.
struct ClickCase {
  const char* name;
  bool quick;      // down and up before one frame
  Vector2 offset;  // from the button's centre
  int expected;
};
// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}
class WindowClickTest : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WindowClickTest, ClickAtTheButtonReachesItsOnClick) {
  const ClickCase& c = GetParam();
  engine::SceneObject& canvas = ScaledCanvas();
  int clicks = 0, others = 0;
  // The two buttons mirror each other about the middle of the window: Draw's centre is at y 260
  // and the other's at 700. A click with y counted from the wrong end would land on the other one
  // and show in `others`.
  const engine::ui::Button& draw = MakeButton(canvas.GetTransform(), "Draw", {0.5f, 0.25f}, Color::Yellow(), clicks);
  MakeButton(canvas.GetTransform(), "Other", {0.5f, 0.75f}, Color::Blue(), others);
  // The buttons' corners are read only after the new canvas has been through a frame.
  rig.Frame();
  const Vector2 at = Centre(draw) + c.offset;
  rig.Press(at);
  // Without this frame the press and the release both wait for the same one, and the click must
  // still not be lost.
  if (!c.quick) rig.Frame();
  rig.Release(at);
  rig.Frame(3);
  EXPECT_EQ(clicks, c.expected);
  EXPECT_EQ(others, 0);
}

// The button reaches 75 pixels sideways and 40 up and down from its centre, so (70, 35) is just
// inside and (90, 0) just outside.
INSTANTIATE_TEST_SUITE_P(Clicks, WindowClickTest,
                         ::testing::Values(ClickCase{"AtTheCentre", false, {0, 0}, 1},
                                           ClickCase{"QuickClick", true, {0, 0}, 1},
                                           ClickCase{"NearItsEdge", false, {70, 35}, 1},
                                           ClickCase{"BesideIt", false, {90, 0}, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

struct SizeCase {
  const char* name;
  int width, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}
class WindowResizeTest : public WindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowResizeTest, ResizeKeepsTheScaledCanvasButtonsInsideTheWindow) {
  const SizeCase& c = GetParam();
  engine::SceneObject& canvas = ScaledCanvas();
  int clicks = 0;
  // The four corners and the middle, each in its own colour, so that the pixel check below can
  // tell which button it found.
  const std::vector<std::pair<Vector2, Color>> placed = {{{0, 1}, Color::Red()},
                                                         {{1, 1}, Color::Green()},
                                                         {{0.5f, 0.5f}, Color::Blue()},
                                                         {{0, 0}, Color::Yellow()},
                                                         {{1, 0}, Color::White()}};
  std::vector<engine::ui::Button*> buttons;
  for (std::size_t i = 0; i < placed.size(); ++i)
    buttons.push_back(
        &MakeButton(canvas.GetTransform(), "B" + std::to_string(i), placed[i].first, placed[i].second, clicks));
  rig.Frame();
  rig.Window().RequestSize(c.width, c.height);
  // The new size arrives some time after the request, so frames run until the Screen shows it, for
  // at most 200 rounds. Only the width is watched, so a case needs a width other than the 540 it
  // starts from.
  for (int i = 0; i < 200 && engine::platform::Screen::Width() != c.width; ++i) {
    rig.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One more frame, so that the layout and the picture checked below belong to the new size.
  rig.Frame();
  ASSERT_EQ(engine::platform::Screen::Width(), c.width);
  ASSERT_EQ(engine::platform::Screen::Height(), c.height);
  ASSERT_EQ(rig.Renderer().Frame().Width(), c.width);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE("button " + std::to_string(i));
    const auto corners = dynamic_cast<const engine::ui::RectTransform&>(buttons[i]->GetTransform()).WorldCorners();
    // Half a pixel of slack on each side allows for rounding in the scale.
    EXPECT_GE(corners[0].x, -0.5f);
    EXPECT_GE(corners[0].y, -0.5f);
    EXPECT_LE(corners[2].x, static_cast<float>(c.width) + 0.5f);
    EXPECT_LE(corners[2].y, static_cast<float>(c.height) + 0.5f);
    const Vector2 centre = Centre(*buttons[i]);
    EXPECT_TRUE(Near(At(rig.Renderer().Frame(), centre.x, centre.y), Rgb::Of(placed[i].second)));
  }
  // And the click still lands.
  rig.Press(Centre(*buttons[2]));
  rig.Frame();
  rig.Release(Centre(*buttons[2]));
  rig.Frame(2);
  // All five buttons share the counter, so 1 means that exactly one of them was clicked, once.
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResizeTest,
                         ::testing::Values(SizeCase{"Landscape", 960, 540}, SizeCase{"NarrowTall", 360, 1000},
                                           SizeCase{"Square", 800, 800}, SizeCase{"Large", 1080, 1920}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(WindowTest, WheelRightButtonAndKeysReachTheInput) {
  // Two notches give 0.2, a tenth each, and the value lasts for one frame: the next reads 0.
  rig.Wheel(2);
  rig.Frame();
  EXPECT_FLOAT_EQ(engine::Input::ScrollDelta(), 0.2f);
  rig.Frame();
  EXPECT_FLOAT_EQ(engine::Input::ScrollDelta(), 0.0f);

  // The right button is number 1 in the engine's input, as the left is number 0.
  rig.Button(SDL_BUTTON_RIGHT, true, {10, 10});
  rig.Frame();
  EXPECT_TRUE(engine::Input::ButtonDown(1));
  EXPECT_EQ(engine::Input::TouchCount(), 0);  // only the left button is a finger
  rig.Button(SDL_BUTTON_RIGHT, false, {10, 10});
  rig.Frame();
  EXPECT_TRUE(engine::Input::ButtonUp(1));

  // Both halves of the key press wait for one frame. That frame reports the key as down and held,
  // and the release shows only in the next, so a fast tap is still seen.
  rig.Key(SDLK_f, true);
  rig.Key(SDLK_f, false);
  rig.Frame();
  EXPECT_TRUE(engine::Input::KeyDown(engine::KeyCode::F));
  EXPECT_TRUE(engine::Input::KeyHeld(engine::KeyCode::F));
  rig.Frame();
  EXPECT_TRUE(engine::Input::KeyUp(engine::KeyCode::F));
  // Ordinary keys must not end the run, as Escape does.
  EXPECT_FALSE(rig.Window().QuitRequested());
}

class Quitter : public engine::Behaviour {
 protected:
  void Update() override {
    // Tests for equality, so it asks once, in the frame whose count is 3.
    if (engine::Time::FrameCount() == 3) engine::platform::Application::Quit();
  }
};

struct EndCase {
  const char* name;
  int how;  // 0 close, 1 Escape, 2 the game quits, 3 frame limit
  SessionEnd expected;
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}
class WindowEndTest : public WindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WindowEndTest, RunEndsAsAskedAndNotBefore) {
  const EndCase& c = GetParam();
  // Closing and Escape are queued before Run starts, so it must find them in its own first frames.
  if (c.how == 0) rig.Close();
  if (c.how == 1) rig.Key(SDLK_ESCAPE, true);
  if (c.how == 2) te.Create("Quitter")->AddComponent<Quitter>();
  engine::desktop::SessionLimits limits;
  // In the other cases 120 is far above the frames allowed below; a missed request would run into
  // it and return Limit, not the expected end.
  limits.frames = c.how == 3 ? 4 : 120;
  limits.pace = false;
  std::string error;
  // The count may already have moved before Run, so only the difference is compared.
  const std::int64_t before = engine::Time::FrameCount();
  EXPECT_EQ(rig.Session().Run(limits, error), c.expected);
  const std::int64_t ran = engine::Time::FrameCount() - before;
  EXPECT_GE(ran, 1);
  // The frame limit may use its 4 frames; the other ends must come within 3.
  EXPECT_LE(ran, c.how == 3 ? 4 : 3);
  // Each frame that ran must have left one entry in the session's times.
  EXPECT_EQ(rig.Session().Times().Count(), ran);
}

INSTANTIATE_TEST_SUITE_P(Ends, WindowEndTest,
                         ::testing::Values(EndCase{"WindowClosed", 0, SessionEnd::Closed},
                                           EndCase{"EscapePressed", 1, SessionEnd::Closed},
                                           EndCase{"GameQuits", 2, SessionEnd::Quit},
                                           EndCase{"FrameLimit", 3, SessionEnd::Limit}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace desktoptest
