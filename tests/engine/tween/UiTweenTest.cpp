// Tweens of UI elements inside the engine's frame loop: anchored positions, sizes, fills, fades
// and colours, their liveness and kill by target.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/UiTweens.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::test::TestEngine;
namespace tw = engine::tween;
namespace ui = engine::ui;

// Runs UI tweens through a real engine frame loop instead of a bare manager. A widget bundles one
// object with its rectangle, image and canvas group; tests start tweens on these parts, step whole
// frames and read the properties back. The first table covers each kind of property at half time
// and at the end, and later tests cover overshooting eases, destroyed targets, killing by target
// and paused game time. The engine must be constructed before the widgets, and its frame length,
// set here in seconds, fixes how many steps a tween needs.
engine::test::Options Frames(float seconds) {
  engine::test::Options options;
  options.frameDelta = seconds;
  return options;
}

// One UI object with an image (a graphic) and a canvas group, all at their defaults.
struct Widget {
  // The cast is unchecked and relies on the object being created with a rectangle as its
  // transform, which the last argument asks for.
  explicit Widget(const std::string& name)
      : object(SceneObject::Create(name, {}, true)),
        rect(static_cast<ui::RectTransform&>(object->GetTransform())),
        image(object->AddComponent<ui::Image>()),
        group(object->AddComponent<ui::CanvasGroup>()) {}
  // Must stay the first member: members are initialised in declaration order, and the references
  // below are taken from this object. They don't keep their parts alive, so after a destroy only
  // this Ref may be tested.
  Ref<SceneObject> object;
  ui::RectTransform& rect;
  ui::Image& image;
  ui::CanvasGroup& group;
};

using Values = std::vector<float>;

// One row is one script: start makes the tween, prepare sets the property, a frame runs, read is
// compared with half, between may interfere, a second frame runs, and read must equal end.
struct UiCase {
  std::string name;
  std::function<tw::Tween(Widget&)> start;
  std::function<void(Widget&)> prepare;  // after the tween is made, before its first update
  std::function<Values(const Widget&)> read;
  Values half;                           // after the first of two 0.05 s frames (linear ease)
  std::function<void(Widget&)> between;  // a caller's write between the frames (may be empty)
  Values end;                            // exactly, after the second frame
};

void PrintTo(const UiCase& c, std::ostream* os) { *os << c.name; }

// Flattening vectors and colours into plain floats lets one test body compare every kind of
// property.
Values Of(Vector2 v) { return {v.x, v.y}; }
Values Of(Color c) { return {c.r, c.g, c.b, c.a}; }

std::vector<UiCase> UiCases() {
  auto anchored = [](const Widget& w) { return Of(w.rect.AnchoredPosition()); };
  // Gives the position cases their start. From {10, 20} towards {30.7, -40.3}, half time is (10 +
  // 30.7) / 2 = 20.35 and (20 - 40.3) / 2 = -10.15.
  auto placeAt = [](Widget& w) { w.rect.SetAnchoredPosition({10, 20}); };
  return {
      {.name = "AnchorPos",
       .start =
           [](Widget& w) {
             return tw::AnchorPos(w.rect, {30.7f, -40.3f}, 0.1f);
           },
       .prepare = placeAt,
       .read = anchored,
       .half = {20.35f, -10.15f},
       .between = {},
       .end = {30.7f, -40.3f}},
      {.name = "AnchorPosXLeavesTheCallersY",
       .start = [](Widget& w) { return tw::AnchorPosX(w.rect, 30.3f, 0.1f); },
       .prepare = placeAt,
       .read = anchored,
       .half = {20.15f, 20},
       .between =
           [](Widget& w) {
             // Changes y while the x tween is running. The tween has to combine its x with the
             // current y; writing back the y it saw at the start would restore 20.
             w.rect.SetAnchoredPosition({w.rect.AnchoredPosition().x, 99});
           },
       .end = {30.3f, 99}},
      {.name = "AnchorPosYRelativeBobsFromTheStart",
       .start = [](Widget& w) { return tw::AnchorPosY(w.rect, 5, 0.1f).Relative(); },
       .prepare = placeAt,
       .read = anchored,
       .half = {10, 22.5f},
       .between = {},
       .end = {10, 25}},
      {.name = "SizeDelta",
       .start =
           [](Widget& w) {
             return tw::SizeDelta(w.rect, {200, 0.3f}, 0.1f);
           },
       .prepare =
           [](Widget& w) {
             // Half time is then 150 for the width and (50 + 0.3) / 2 = 25.15 for the height.
             w.rect.SetSizeDelta({100, 50});
           },
       .read = [](const Widget& w) { return Of(w.rect.SizeDelta()); },
       .half = {150, 25.15f},
       .between = {},
       .end = {200, 0.3f}},
      {.name = "FillAmount",
       .start = [](Widget& w) { return tw::FillAmount(w.image, 0.9f, 0.1f); },
       .prepare = [](Widget& w) { w.image.SetFillAmount(0.2f); },
       .read = [](const Widget& w) { return Values{w.image.FillAmount()}; },
       .half = {0.55f},
       .between = {},
       .end = {0.9f}},
      {.name = "FadeGraphicTouchesOnlyAlpha",
       .start = [](Widget& w) { return tw::Fade(w.image, 0.3f, 0.1f); },
       .prepare =
           [](Widget& w) {
             // Alpha goes from 1 to 0.3 and stands at 0.65 at half time. The later write to red
             // must survive the second frame, so the tween may not store the whole colour.
             w.image.color = {0.2f, 0.4f, 0.6f, 1};
           },
       .read = [](const Widget& w) { return Of(w.image.color); },
       .half = {0.2f, 0.4f, 0.6f, 0.65f},
       .between = [](Widget& w) { w.image.color.r = 1; },
       .end = {1, 0.4f, 0.6f, 0.3f}},
      {.name = "Colour",
       .start =
           [](Widget& w) {
             return tw::Colour(w.image, {1, 0.5f, 0.25f, 0.8f}, 0.1f);
           },
       .prepare =
           [](Widget& w) {
             // Starting from zero in all four channels makes each half value simply half of its
             // end.
             w.image.color = {0, 0, 0, 0};
           },
       .read = [](const Widget& w) { return Of(w.image.color); },
       .half = {0.5f, 0.25f, 0.125f, 0.4f},
       .between = {},
       .end = {1, 0.5f, 0.25f, 0.8f}},
      {.name = "FadeCanvasGroup",
       .start = [](Widget& w) { return tw::Fade(w.group, 0.7f, 0.1f); },
       .prepare = [](Widget& w) { w.group.alpha = 0; },
       .read = [](const Widget& w) { return Values{w.group.alpha}; },
       .half = {0.35f},
       .between = {},
       .end = {0.7f}},
      {.name = "FadeCanvasGroupRelative",
       .start = [](Widget& w) { return tw::Fade(w.group, -0.5f, 0.1f).Relative(); },
       .prepare = [](Widget& w) { w.group.alpha = 0.75f; },
       .read = [](const Widget& w) { return Values{w.group.alpha}; },
       .half = {0.5f},
       .between = {},
       .end = {0.25f}},
  };
}

// No shared fixture: each test builds its own engine with the frame length it needs.
class UiTweenTest : public ::testing::TestWithParam<UiCase> {};

// The values set after the tween was made are its start: it reads them at its first update.
TEST_P(UiTweenTest, StartsFromTheValueAtItsFirstUpdateAndEndsExactly) {
  const UiCase& c = GetParam();
  TestEngine engine(Frames(0.05f));
  Widget w("W");
  // Linear ease is set here for the whole table, so that the half values are plain midpoints.
  tw::Tween tween = c.start(w).Ease(tw::Ease::Linear);
  // Has to come after the tween is made: a start value captured at creation would give the wrong
  // midpoint.
  c.prepare(w);
  engine.Step(1);
  const Values half = c.read(w);
  ASSERT_EQ(half.size(), c.half.size());
  for (std::size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.half[i], 1e-5) << "component " << i;
  // Calling an empty std::function throws, and most rows leave this one empty.
  if (c.between) c.between(w);
  engine.Step(1);
  // Compared without tolerance, unlike the half values, because the end has to be the requested
  // number itself.
  EXPECT_EQ(c.read(w), c.end);
  EXPECT_FALSE(tween.IsActive());
  engine.Step(2);
  EXPECT_EQ(c.read(w), c.end);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UiTweenTest, ::testing::ValuesIn(UiCases()),
                         [](const auto& p) { return p.param.name; });

TEST(UiTweenEaseTest, OvershootingEasesStillEndOnTheExactValue) {
  // At 60 frames a second the 0.35 s tweens take about 21 frames, so the 30 frames below leave
  // room to show that the ends hold.
  TestEngine engine(Frames(1.f / 60));
  Widget w("W");
  tw::AnchorPos(w.rect, {0.7f, -1.3f}, 0.35f).Ease(tw::Ease::OutBack);
  tw::Colour(w.image, {0.1f, 0.7f, 0.3f, 0.9f}, 0.35f).Ease(tw::Ease::InOutBack);
  tw::Fade(w.group, 0.3f, 0.35f).Ease(tw::Ease::InBack);
  tw::FillAmount(w.image, 0.7f, 0.35f).Ease(tw::Ease::OutBack);
  bool overshot = false;
  for (int i = 0; i < 30; ++i) {
    engine.Step(1);
    // Remembers whether x ever passed its end of 0.7. Without this check the test could pass with
    // an ease that never overshoots, and the exact ends would prove little.
    overshot = overshot || w.rect.AnchoredPosition().x > 0.7f;
    // The fill's ease overshoots too, but the amount read back may not exceed 1 in any frame.
    EXPECT_LE(w.image.FillAmount(), 1.0f);
  }
  EXPECT_TRUE(overshot);
  EXPECT_EQ(w.rect.AnchoredPosition(), (Vector2{0.7f, -1.3f}));
  EXPECT_EQ(w.image.color, (Color{0.1f, 0.7f, 0.3f, 0.9f}));
  EXPECT_EQ(w.group.alpha, 0.3f);
  EXPECT_EQ(w.image.FillAmount(), 0.7f);
}

TEST(UiTweenLivenessTest, DestroyedTargetEndsQuietly) {
  using Pick = std::function<engine::Object&(Widget&)>;
  const Pick object = [](Widget& w) -> engine::Object& { return *w.object; };
  const Pick image = [](Widget& w) -> engine::Object& { return w.image; };
  const Pick group = [](Widget& w) -> engine::Object& { return w.group; };
  // A row names the tween to start, the thing to destroy and the way to destroy it. The victim can
  // be the whole object or one component, since a tween has to notice the loss of the very part it
  // writes to.
  struct Case {
    std::string name;
    std::function<tw::Tween(Widget&)> start;
    Pick victim;
    bool atOnce;
  };
  const Case cases[] = {
      {"rect's object destroyed", [](Widget& w) { return tw::AnchorPosY(w.rect, 50, 0.5f); }, object, false},
      {"rect's object destroyed at once", [](Widget& w) { return tw::SizeDelta(w.rect, {5, 5}, 0.5f); }, object,
       true},
      {"image destroyed, object kept", [](Widget& w) { return tw::FillAmount(w.image, 0, 0.5f); }, image, false},
      {"graphic destroyed at once, object kept", [](Widget& w) { return tw::Fade(w.image, 0, 0.5f); }, image, true},
      {"group destroyed, object kept", [](Widget& w) { return tw::Fade(w.group, 0, 0.5f); }, group, false},
      {"group's object destroyed", [](Widget& w) { return tw::Fade(w.group, 0, 0.5f); }, object, false},
  };
  // One engine serves all rows, so each row has to clear away its own widget at the end.
  TestEngine engine(Frames(0.05f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Widget w("W");
    int updates = 0;
    bool completed = false;
    tw::Tween tween = c.start(w).OnUpdate([&] { ++updates; }).OnComplete([&] { completed = true; });
    engine::Object& victim = c.victim(w);
    // Worked out before the destruction, while the victim can still be compared by address. True
    // means that just a component goes and the object stays.
    const bool objectLives = &victim != w.object.Get();
    // A tween on another component of a surviving object runs on.
    bool otherCompleted = false;
    // Proof that losing one component doesn't stop the tweens of its neighbours. Its 0.2 s take
    // four frames, so it completes within the steps below.
    if (objectLives) tw::AnchorPosX(w.rect, 3, 0.2f).OnComplete([&] { otherCompleted = true; });
    engine.Step(1);
    EXPECT_EQ(updates, 1);
    if (c.atOnce) {
      engine::DestroyImmediate(victim);
    } else {
      engine::Destroy(victim);
    }
    // 12 frames of 0.05 s are 0.6 s, longer than the 0.5 s tween: had it survived, it would have
    // updated and completed by now.
    engine.Step(12);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    // A late Complete on the ended tween may not bring its callback back.
    tween.Complete();
    EXPECT_FALSE(completed);
    EXPECT_EQ(otherCompleted, objectLives);
    if (objectLives) {
      EXPECT_EQ(w.rect.AnchoredPosition().x, 3.f);
    }
    // The Ref is empty in the rows that destroyed the object itself. The extra frame runs before
    // the next row makes its widget.
    if (w.object) engine::Destroy(*w.object);
    engine.Step(1);
  }
}

TEST(UiTweenKillTest, KillByRectTakesItsTweensAndSequencesHoldingOne) {
  TestEngine engine(Frames(0.05f));
  Widget w("W");
  Widget other("Other");
  int completions = 0;
  auto count = [&] { ++completions; };
  tw::Tween anchor = tw::AnchorPos(w.rect, {40, 40}, 1).OnComplete(count);
  tw::Tween size = tw::SizeDelta(w.rect, {10, 20}, 1).OnComplete(count);
  tw::Tween move = tw::MoveLocalY(w.rect, 9, 1).OnComplete(count);  // the same rectangle as a transform
  // Its first item works on the other widget and its second on this rectangle. One matching item
  // is enough for the whole sequence to be killed with the rectangle.
  tw::Sequence slide = tw::NewSequence()
                           .Append(tw::Fade(other.group, 0, 0.1f))
                           .Append(tw::AnchorPosX(w.rect, -5, 0.1f))
                           .OnComplete(count);
  tw::Tween fill = tw::FillAmount(w.image, 0, 1);
  tw::Tween fade = tw::Fade(w.image, 0, 1);
  tw::Tween groupFade = tw::Fade(w.group, 0, 1);
  tw::Tween onOther = tw::AnchorPosY(other.rect, 7, 1);
  // After 0.05 s the sequence is still in its first 0.1 s item, so the item on this rectangle is
  // matched before it has begun.
  engine.Step(1);

  // Three tweens and the sequence, which counts once, make 4. The flag asks for completion, so
  // each of them also runs its callback.
  EXPECT_EQ(tw::KillByTarget(w.rect, true), 4);
  EXPECT_EQ(completions, 4);
  EXPECT_EQ(w.rect.SizeDelta(), (Vector2{10, 20}));
  // The position tween also ended on a y, 40, but the move was made after it and writes last. The
  // same order lets the sequence's x of -5 replace the 40 below.
  EXPECT_EQ(w.rect.LocalPosition().y, 9.f);
  EXPECT_EQ(w.rect.AnchoredPosition().x, -5.f);  // the sequence ran to its end
  // The sequence finishes as a whole, including the item whose target wasn't named in the kill.
  EXPECT_EQ(other.group.alpha, 0.f);
  for (const tw::Tween& t : std::vector<tw::Tween>{anchor, size, move, slide}) EXPECT_FALSE(t.IsActive());
  // The components on the same object are targets of their own.
  EXPECT_TRUE(fill.IsActive());
  EXPECT_TRUE(fade.IsActive());
  EXPECT_TRUE(groupFade.IsActive());
  EXPECT_TRUE(onOther.IsActive());

  // Taken before the kill. Without the flag the tweens stop where they are, so the fill must still
  // have this amount five frames later instead of 0.
  const float fillNow = w.image.FillAmount();
  EXPECT_EQ(tw::KillByTarget(w.image), 2);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(groupFade.IsActive());
  engine.Step(5);
  EXPECT_EQ(w.image.FillAmount(), fillNow);
  EXPECT_EQ(tw::KillByTarget(w.group), 1);
  // Nothing on the rectangle is left after the first kill, and the tween on the other widget isn't
  // counted.
  EXPECT_EQ(tw::KillByTarget(w.rect), 0);
  EXPECT_TRUE(onOther.IsActive());
}

// moves tells whether the fade is expected to advance while the time scale is 0.
struct TimeBaseCase {
  std::string name;
  engine::TimeBase base;
  bool moves;
};

// Shows the row's name in failure messages.
void PrintTo(const TimeBaseCase& c, std::ostream* os) { *os << c.name; }

class UiTweenTimeBaseTest : public ::testing::TestWithParam<TimeBaseCase> {};

TEST_P(UiTweenTimeBaseTest, CanvasGroupFadeWhileGameTimeIsPaused) {
  const TimeBaseCase& c = GetParam();
  TestEngine engine(Frames(0.1f));
  Widget w("Panel");
  // The scale is set through a static call, not on the local engine, so it has to be put back to 1
  // later in the test.
  engine::Time::SetScale(0);
  bool completed = false;
  tw::Tween fade =
      tw::Fade(w.group, 0, 0.5f).Ease(tw::Ease::Linear).TimeBase(c.base).OnComplete([&] { completed = true; });
  // Four frames are 0.4 s of the 0.5 s fade: unscaled, alpha falls from 1 to 0.2; scaled, it stays
  // at 1. The fifth frame ends the unscaled fade.
  engine.Step(4);
  EXPECT_NEAR(w.group.alpha, c.moves ? 0.2f : 1.0f, 1e-5);
  EXPECT_FALSE(completed);
  engine.Step(1);
  EXPECT_EQ(w.group.alpha, c.moves ? 0.0f : 1.0f);
  EXPECT_EQ(completed, c.moves);
  EXPECT_EQ(fade.IsActive(), !c.moves);
  engine::Time::SetScale(1);
  // With time running again, five frames give the scaled fade its full 0.5 s, so both rows finish
  // at 0. The unscaled one has already ended and just keeps its value.
  engine.Step(5);
  EXPECT_EQ(w.group.alpha, 0.0f);
  EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(Bases, UiTweenTimeBaseTest,
                         ::testing::Values(TimeBaseCase{"Unscaled", engine::TimeBase::Unscaled, true},
                                           TimeBaseCase{"Scaled", engine::TimeBase::Scaled, false}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace enginetest
