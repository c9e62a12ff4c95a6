// The toast: shown over the current screen with the term's text, it rises for 0.8 s of game
// time and then closes itself; a paused game keeps it where it is.
#include "game/presentation/ui/UITips.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/l10n/Localize.h"
#include "engine/time/Time.h"
#include "tests/game/shell/DialogFixture.h"

namespace dialogtest {
namespace {

using Tolvex::UITips;
using Tolvex::UITipsContext;

// Frames of 0.1 s make the 0.8 s of the toast exactly eight steps, so tests can count frames
// instead of comparing times.
engine::test::Options TenthFrames() {
  engine::test::Options options;
  options.frameDelta = 0.1f;
  return options;
}

class UITipsTest : public DialogFixture {
 protected:
  // The options go to the base fixture because the frame length has to be known when the engine is
  // built. The assets can follow, as long as they are there before the first tip is shown.
  UITipsTest() : DialogFixture(TenthFrames()) {
    engine.Assets().AddText("L10nLanguages", "Name,Code,Enabled\nEnglish,en,true\n");
    engine.Assets().AddText("L10nTerms", "Term,English\nUITips/GridNotEnough,No free cell left\n");
    engine.Assets().AddPrefab("UITips", R"({"format": 1, "root": {"name": "UITips", "layer": "UI",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "Camera"}}, {"type": "CanvasScaler"},
                     {"type": "UITips", "fields": {"rectRoot": {"ref": "Root"}, "tipText": {"ref": "Root/Label"}}}],
      "children": [{"name": "Root", "rect": {"sizeDelta": [600, 120]}, "children": [{"name": "Label", "rect": {},
                    "components": [{"type": "Text", "fields": {"fontSize": 36}}, {"type": "Localize"}]}]}]}})");
  }

  // The term travels in a context object, so the dialog can set its text while it is being shown.
  // The result is empty if showing fails, so callers assert it.
  engine::Ref<UITips> ShowTip(const std::string& term) {
    return DialogUtil::ShowDialog<UITips>(std::make_shared<UITipsContext>(term), DialogShowOption::kToast);
  }
};

TEST_F(UITipsTest, ShowsTheTermsTextRisesAndClosesAfterEightTenthsOfGameTime) {
  // A screen underneath, to show that a toast is stacked on top without hiding or closing what was
  // there.
  ASSERT_TRUE(DialogUtil::ShowDialog<DialogA>(DialogShowOption::kToast));
  engine::Ref<UITips> tip = ShowTip("UITips/GridNotEnough");
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->tipText->text, "No free cell left");
  // The start position, seen before any frame has passed.
  EXPECT_EQ(tip->rectRoot->AnchoredPosition(), engine::Vector2(0, -200));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"DialogA", "UITips"}));
  EXPECT_EQ(StackActive(), (std::vector<bool>{true, true})) << "the screen below stays visible";

  // Seven of the eight frames: the tip has climbed past the middle but not yet to 80, the height
  // at which it closes.
  engine.Step(7);
  EXPECT_TRUE(DialogUtil::IsDialogShowing<UITips>()) << "open after 0.7 s";
  EXPECT_GT(tip->rectRoot->LocalPosition().y, 0.0f) << "rising";
  EXPECT_LT(tip->rectRoot->LocalPosition().y, 80.0f);
  engine.Step(1);
  EXPECT_FALSE(DialogUtil::IsDialogShowing<UITips>()) << "closed after 0.8 s";
  // The rise ends, the dialog closes and its object is destroyed within the same step, so the
  // reference is already empty here.
  EXPECT_FALSE(tip) << "and destroyed by the pipeline";
  EXPECT_EQ(StackNames(), std::vector<std::string>{"DialogA"});
}

TEST_F(UITipsTest, ClosesAtLocalHeightEighty) {
  engine::Ref<UITips> tip = ShowTip("UITips/GridNotEnough");
  ASSERT_TRUE(tip);
  float yAtClose = 0;
  // The height has to be read while the dialog is closing, because the tip no longer exists once
  // Step returns. The cast skips any dialog of another type.
  Dialog<>::onDialogClosed.Add(engine::Delegate<void(Dialog<>&)>::FromCallable([&yAtClose](Dialog<>& d) {
    if (auto* closing = dynamic_cast<UITips*>(&d)) yAtClose = closing->rectRoot->LocalPosition().y;
  }));
  engine.Step(8);
  EXPECT_FALSE(tip);
  EXPECT_EQ(yAtClose, 80.0f);
}

TEST_F(UITipsTest, StaysWhereItIsWhileGameTimeIsPaused) {
  // Set before the tip is shown, so that none of its rise can run on normal time.
  engine::Time::SetScale(0.0f);
  engine::Ref<UITips> tip = ShowTip("UITips/GridNotEnough");
  ASSERT_TRUE(tip);
  // Gives the opening a few frames to settle before the position is noted. The 30 frames after it
  // would be 3 s of unpaused time, far more than the 0.8 s a tip lives.
  engine.Step(2);
  const engine::Vector3 held = tip->rectRoot->LocalPosition();
  engine.Step(30);
  ASSERT_TRUE(tip);
  EXPECT_TRUE(DialogUtil::IsDialogShowing<UITips>());
  EXPECT_EQ(tip->rectRoot->LocalPosition(), held);
}

TEST_F(UITipsTest, ATipClosedEarlyIsNotClosedAgainByItsRise) {
  engine::Ref<UITips> tip = ShowTip("UITips/GridNotEnough");
  ASSERT_TRUE(tip);
  // Three frames in, the rise is still running and would end with a close of its own five frames
  // later.
  engine.Step(3);
  TakeLog();
  DialogUtil::CloseAll();
  // Goes well past the moment the rise would have ended: 3 + 10 frames are 1.3 s. A rise that was
  // still alive would add a second close entry.
  engine.Step(10);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"close:UITips(Clone)"}));
  EXPECT_FALSE(tip);
}

// A missing translation shows the key on screen instead of leaving the toast blank, and does not
// keep it from opening.
TEST_F(UITipsTest, UnknownTermShowsTheTermItself) {
  engine::Ref<UITips> tip = ShowTip("UITips/NoSuchTerm");
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->tipText->text, "UITips/NoSuchTerm");
}

}  // namespace
}  // namespace dialogtest
