// Pointer dispatch: the event sequences of taps, long presses, drags and hovering, selection on
// press, drags handed to an ancestor, and robustness against vanishing pointers and failing
// handlers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

using Names = std::vector<std::string>;

// Feeds scripted pointer input to the event system and compares the events that reach the
// handlers, by name and in order. A test queues downs, moves and ups, runs engine.Step() to have
// them dispatched, and calls TakeLog(), which also empties the log, so a comparison covers just
// the frames since the previous one. Input queued without a step in between is handled in a single
// frame. Recorders write the log under the name they are given and keep the event data for tests
// that look at positions, deltas or buttons.
class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, PressDragReleaseSequence) {
  Recorder& rec = Record(Target("Card", {0, 0}, {400, 400}), "card");
  pointers.Down(0, {100, 100});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"card.Enter", "card.Down", "card.PotentialDrag"}));

  // 8 and 6 make sqrt(64 + 36) = 10, so reaching the threshold does not start a drag; the distance
  // has to exceed it.
  pointers.Move(0, {108, 106});  // exactly 10 px from the press: not yet a drag
  engine.Step();
  EXPECT_EQ(TakeLog(), Names{});

  pointers.Move(0, {115, 100});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"card.BeginDrag", "card.Drag"}));
  // The last event of this frame is the Drag that follows BeginDrag, so the checks below read its
  // data.
  const ui::PointerEvent& begin = rec.events.back();
  ExpectVec(begin.pressPosition, {100, 100});
  ExpectVec(begin.position, {115, 100});
  // The delta counts from the pointer's previous position, not from the press: 115 - 108 = 7 and
  // 100 - 106 = -6.
  ExpectVec(begin.delta, {7, -6});
  EXPECT_TRUE(begin.dragging);
  EXPECT_EQ(begin.pointerId, 0);

  engine.Step(3);  // held still: nothing
  EXPECT_EQ(TakeLog(), Names{});

  pointers.Move(0, {130, 90});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"card.Drag"}));
  ExpectVec(rec.events.back().delta, {15, -10});

  pointers.Up(0);
  engine.Step();
  // A drag that started on the pressed object still clicks it.
  EXPECT_EQ(TakeLog(), (Names{"card.Up", "card.Click", "card.EndDrag", "card.Exit"}));
  engine.Step();
  EXPECT_EQ(TakeLog(), Names{});
}

TEST_F(EventSystemTest, LongPressGivesNoEventsWhileHeld) {
  Record(Target("Button", {0, 0}, {200, 200}), "button");
  pointers.Down(3, {50, 50});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"button.Enter", "button.Down", "button.PotentialDrag"}));
  // 6 and 8 px off are again exactly 10 in distance, so the press still ends as a tap, however
  // long it lasts.
  pointers.Move(3, {56, 58});  // a trembling finger stays under the threshold
  engine.StepSeconds(1.0f);
  EXPECT_EQ(TakeLog(), Names{});
  pointers.Up(3);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"button.Up", "button.Click", "button.Exit"}));
}

TEST_F(EventSystemTest, TapWithinOneFrame) {
  Record(Target("Button", {0, 0}, {200, 200}), "button");
  pointers.Down(0, {50, 50});
  // Down and up arrive before the same step, so looking only at the pointer's latest state would
  // lose the whole tap.
  pointers.Up(0);
  engine.Step();
  EXPECT_EQ(TakeLog(),
            (Names{"button.Enter", "button.Down", "button.PotentialDrag", "button.Up", "button.Click", "button.Exit"}));
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectDoesNotClick) {
  Record(Target("A", {0, 0}, {200, 200}), "a");
  Record(Target("B", {300, 0}, {200, 200}), "b");
  pointers.Down(0, {100, 100});
  engine.Step();
  TakeLog();
  pointers.Move(0, {400, 100});
  engine.Step();
  // Hover follows the pointer to B, while the drag stays with A, where the press began. The hover
  // events come before the drag events of the frame.
  EXPECT_EQ(TakeLog(), (Names{"a.Exit", "b.Enter", "a.BeginDrag", "a.Drag"}));
  pointers.Up(0);
  engine.Step();
  // A click needs the release over the pressed object. A still gets Up and EndDrag, so it can drop
  // its pressed and dragging state, and B gets only the Exit of the lifted touch.
  EXPECT_EQ(TakeLog(), (Names{"a.Up", "a.EndDrag", "b.Exit"}));
}

TEST_F(EventSystemTest, ReleaseOverNothingEndsTheGesture) {
  Record(Target("A", {0, 0}, {200, 200}), "a");
  pointers.Down(0, {100, 100});
  engine.Step();
  TakeLog();
  pointers.Move(0, {900, 1500});
  engine.Step();
  pointers.Up(0);
  engine.Step();
  // A's Exit came with the move, so lifting the finger over nothing adds no other; BeginDrag is
  // still paired with an EndDrag.
  EXPECT_EQ(TakeLog(), (Names{"a.Exit", "a.BeginDrag", "a.Drag", "a.Up", "a.EndDrag"}));
}

TEST_F(EventSystemTest, DragGoingToAnAncestorCancelsTheClick) {
  ui::RectTransform& list = Target("List", {0, 0}, {600, 600});
  // The list takes the drag while the press goes to the button inside it, so one gesture has two
  // receivers.
  list.GetSceneObject().AddComponent<DragOnly>(&log, "list");
  ui::RectTransform& item = Target("Item", {100, 100}, {200, 200}, &list);
  ui::Button& button = item.GetSceneObject().AddComponent<ui::Button>();
  int clicks = 0;
  button.onClick.Add(engine::Delegate<void()>::FromCallable([&clicks] { ++clicks; }));

  // A tap clicks.
  pointers.Down(0, {150, 150});
  pointers.Up(0);
  engine.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.IsPointerDown());

  // A drag scrolls the list: the button is let go when the drag starts and never clicks.
  pointers.Down(0, {150, 150});
  engine.Step();
  EXPECT_TRUE(button.IsPointerDown());
  // 50 px from the press starts the drag. Its handler is not the pressed object, so the button is
  // released now and not at the end of the gesture.
  pointers.Move(0, {150, 200});
  engine.Step();
  EXPECT_FALSE(button.IsPointerDown());
  // Coming back to 10 px from the press does not turn the drag into a tap again, and the release
  // over the button gives no click.
  pointers.Move(0, {150, 160});
  engine.Step();
  pointers.Up(0);
  engine.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(TakeLog(), (Names{"list.BeginDrag", "list.Drag", "list.Drag", "list.EndDrag"}));
}

TEST_F(EventSystemTest, HoverUsesTheNearestHandlerAndTheMouseStaysAfterRelease) {
  ui::RectTransform& panel = Target("Panel", {0, 0}, {400, 400});
  Record(panel, "panel");
  Target("Icon", {100, 100}, {50, 50}, &panel);  // a plain graphic inside the panel
  // Pointer -1 is the mouse, which can hover with no button down, so Enter comes without a press.
  pointers.Hover({10, 10});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"panel.Enter"}));
  pointers.Move(-1, {120, 120});  // over the icon: still inside the panel's handler
  engine.Step();
  EXPECT_EQ(TakeLog(), Names{});

  pointers.Down(-1, {120, 120});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"panel.Down", "panel.PotentialDrag"}));
  pointers.Up(-1);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"panel.Up", "panel.Click"}));  // the mouse does not leave

  pointers.Move(-1, {800, 800});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"panel.Exit"}));
}

TEST_F(EventSystemTest, MouseButtonsShareOneHoverAndGestureSeparately) {
  Recorder& rec = Record(Target("Panel", {0, 0}, {400, 400}), "panel");
  pointers.Hover({50, 50});
  pointers.MouseButtonDown(ui::PointerButton::Right);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"panel.Enter", "panel.Down", "panel.PotentialDrag"}));
  // The id stays -1 for the right button too, so the event's button field is what tells mouse
  // buttons apart.
  EXPECT_EQ(rec.events.back().button, ui::PointerButton::Right);
  EXPECT_EQ(rec.events.back().pointerId, -1);
  pointers.Move(-1, {80, 50});  // the right-button gesture moves with the mouse
  engine.Step();
  pointers.MouseButtonUp(ui::PointerButton::Right);
  engine.Step();
  // This log covers two frames: 30 px starts the drag, the release over the same panel clicks, and
  // no Exit follows because the mouse is still there.
  EXPECT_EQ(TakeLog(), (Names{"panel.BeginDrag", "panel.Drag", "panel.Up", "panel.Click", "panel.EndDrag"}));
  EXPECT_TRUE(eventSystem->IsPointerOverUI(-1));
  pointers.Move(-1, {900, 900});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"panel.Exit"}));
}

TEST_F(EventSystemTest, PressSelectsTheNearestSelectableAndOtherPressesKeepIt) {
  ui::RectTransform& ok = Target("Ok", {0, 0}, {200, 200});
  ui::Button& okButton = ok.GetSceneObject().AddComponent<ui::Button>();
  Target("OkLabel", {50, 50}, {100, 100}, &ok);
  ui::RectTransform& cancel = Target("Cancel", {300, 0}, {200, 200});
  cancel.GetSceneObject().AddComponent<ui::Button>();
  Target("Backdrop", {0, 500}, {1080, 500});

  const auto tap = [&](Vector2 at) {
    pointers.Down(0, at);
    pointers.Up(0);
    engine.Step();
  };
  EXPECT_FALSE(eventSystem->Selected());
  tap({100, 100});  // on the label: its button is the nearest selectable
  EXPECT_EQ(eventSystem->Selected().Get(), &ok.GetSceneObject());
  // Presses on something that cannot be selected, or on nothing, leave the selection alone.
  tap({500, 700});  // a plain element
  EXPECT_EQ(eventSystem->Selected().Get(), &ok.GetSceneObject());
  tap({900, 1800});  // nothing
  EXPECT_EQ(eventSystem->Selected().Get(), &ok.GetSceneObject());
  tap({400, 100});
  EXPECT_EQ(eventSystem->Selected().Get(), &cancel.GetSceneObject());

  okButton.Select();
  EXPECT_EQ(eventSystem->Selected().Get(), &ok.GetSceneObject());
  // An empty reference clears the selection.
  eventSystem->SetSelected({});
  EXPECT_FALSE(eventSystem->Selected());
}

TEST_F(EventSystemTest, VanishedTouchIsReleasedWhereItWasLastSeen) {
  Record(Target("Button", {0, 0}, {200, 200}), "button");
  pointers.Down(0, {50, 50});
  engine.Step();
  TakeLog();
  // The pointer disappears without an up. The gesture is closed as a release at (50, 50), still
  // over the button, hence the Click; otherwise the button would stay pressed.
  pointers.Vanish(0);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"button.Up", "button.Click", "button.Exit"}));
}

// Three conditions are tried one at a time: the mouse button used, the button's own flag, and the
// flag of a canvas group.
TEST_F(EventSystemTest, ButtonClicksOnlyForTheLeftButtonWhileInteractable) {
  ui::RectTransform& r = Target("Button", {0, 0}, {200, 200});
  ui::Button& button = r.GetSceneObject().AddComponent<ui::Button>();
  int clicks = 0;
  button.onClick.Add(engine::Delegate<void()>::FromCallable([&clicks] { ++clicks; }));
  const auto click = [&](ui::PointerButton b) {
    pointers.Down(-1, {50, 50}, b);
    pointers.Up(-1);
    engine.Step();
  };
  click(ui::PointerButton::Right);
  EXPECT_EQ(clicks, 0);
  click(ui::PointerButton::Left);
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  click(ui::PointerButton::Left);
  EXPECT_EQ(clicks, 1);
  // Set back to true so that the group is the only thing left that can block the click.
  button.interactable = true;
  r.GetSceneObject().AddComponent<ui::CanvasGroup>().interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  click(ui::PointerButton::Left);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
  ui::RectTransform& list = Target("List", {0, 0}, {600, 600});
  Recorder& rec = Record(list, "list");
  Target("Row", {0, 0}, {600, 100}, &list);
  pointers.Hover({50, 50});
  pointers.Scroll(-1, {0, 0.3f});
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"list.Enter", "list.Scroll"}));
  ExpectVec(rec.events.back().scrollDelta, {0, 0.3f});
  // The scroll amount belongs to one frame: a step without new input sends no second Scroll.
  engine.Step();
  EXPECT_EQ(TakeLog(), Names{});
}

class Thrower : public engine::Behaviour, public ui::IPointerDown {
 public:
  void OnPointerDown(ui::PointerEvent&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersRun) {
  ui::RectTransform& r = Target("Button", {0, 0}, {200, 200});
  // The throwing handler shares its object with the recorder. The expected log equals that of a
  // plain tap, so the throw costs neither the other handler nor the later events of the tap.
  r.GetSceneObject().AddComponent<Thrower>();
  Record(r, "button");
  pointers.Down(0, {50, 50});
  pointers.Up(0);
  engine.Step();
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Exception, "handler failed"));
  EXPECT_EQ(TakeLog(),
            (Names{"button.Enter", "button.Down", "button.PotentialDrag", "button.Up", "button.Click", "button.Exit"}));
}

TEST_F(EventSystemTest, DestroyedPressTargetEndsTheGestureQuietly) {
  ui::RectTransform& r = Target("Button", {0, 0}, {200, 200});
  Record(r, "button");
  Record(Target("Under", {0, 0}, {300, 300}), "under");
  // Under was made later and would lie on top, so Button is moved to the front to take the press.
  r.SetAsLastSibling();
  pointers.Down(0, {50, 50});
  engine.Step();
  TakeLog();
  engine::Destroy(r.GetSceneObject());
  engine.Step();  // gone at the end of this frame
  // 30 px would start a drag if the pressed object were still there. A press is not handed on to
  // what appears beneath, so Under sees the pointer come and go but gets no Down, Up or Click.
  pointers.Move(0, {80, 50});
  engine.Step();
  pointers.Up(0);
  engine.Step();
  EXPECT_EQ(TakeLog(), (Names{"under.Enter", "under.Exit"}));
}

TEST_F(EventSystemTest, FirstEnabledEventSystemIsCurrent) {
  ui::EventSystem& second = SceneObject::Create("Second")->AddComponent<ui::EventSystem>();
  EXPECT_EQ(ui::EventSystem::Current().Get(), eventSystem);
  // The two systems are switched off in different ways, by disabling the component and by
  // deactivating its object, and both take them out of the choice.
  eventSystem->SetEnabled(false);
  EXPECT_EQ(ui::EventSystem::Current().Get(), &second);
  second.GetSceneObject().SetActive(false);
  EXPECT_FALSE(ui::EventSystem::Current());
}

}  // namespace
}  // namespace enginetest
