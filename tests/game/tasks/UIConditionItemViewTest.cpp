/*
 * Exercises one condition row through its whole life: Init fills the widgets, RefreshProgress
 * changes the progress text, and UnInit detaches the button and destroys the row. The fixture
 * builds the row with its widgets already wired, and the callback given to Init records the ids of
 * clicked rows in a vector.
 */
#include "game/tasks/UIConditionItemView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/test/TestEngine.h"

namespace {

class UIConditionItemViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    te.Assets().AddAsset("ResIcon_Body", std::make_unique<engine::Sprite>());
    row = engine::SceneObject::Create("ConditionItem", {}, true);
    view = &row->AddComponent<UIConditionItemView>();
    view->conditionStatusText = Child<engine::ui::Text>("Status");
    view->conditionNameText = Child<engine::ui::Text>("Name");
    view->btn = Child<AnimatedButton>("Button");
    view->rewardsImg = Child<engine::ui::Image>("Reward");
    view->rewardsNumText = Child<engine::ui::Text>("RewardNum");
    view->progressImg = Child<engine::ui::Image>("Progress");
    view->finishImg = Child<engine::ui::Image>("Finish");
    view->progressText = Child<engine::ui::Text>("ProgressText");
    // Starting hidden lets the first test prove that Init shows the image, and the second that
    // Init leaves it hidden.
    view->finishImg->GetSceneObject().SetActive(false);
  }

  template <class T>
  engine::Ref<T> Child(const char* name) {
    return engine::MakeRef(
        engine::SceneObject::Create(name, engine::MakeRef(row->GetTransform()), true)->AddComponent<T>());
  }

  // Declared first, so the engine exists before the scene objects are made and is destroyed after
  // the members below it.
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> row;
  UIConditionItemView* view = nullptr;
  std::vector<int> clicked;
};

TEST_F(UIConditionItemViewTest, AClaimedCompleteRowIsShownFinishedAndCallsBackWithItsId) {
  // Status 3 gives the claimed text, and 5 of 5 fills the bar to 1.
  view->Init(42, 3, "Reach level four", 102, 20, 5.f, 5.f, [this](int id) { clicked.push_back(id); });
  EXPECT_EQ(view->conditionNameText->text, "Reach level four");
  EXPECT_EQ(view->conditionStatusText->text, "已领取");
  EXPECT_EQ(view->rewardsNumText->text, "20");
  EXPECT_EQ(view->rewardsImg->sprite, te.Assets().Load<engine::Sprite>("ResIcon_Body"));
  EXPECT_EQ(view->progressImg->FillAmount(), 1.f);
  EXPECT_EQ(view->progressText->text, "5/5");
  EXPECT_TRUE(view->finishImg->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view->btn->Interactable());
  // Invoke raises the event directly, so the callback runs even though the button is not
  // interactable.
  view->btn->onClick().Invoke();
  EXPECT_EQ(clicked, std::vector<int>{42});
}

TEST_F(UIConditionItemViewTest, ARunningRowStaysOpenAndUnInitUnwiresAndDestroys) {
  view->Init(7, 1, "Earn gold", 101, 3, 2.f, 8.f, [this](int id) { clicked.push_back(id); });
  EXPECT_EQ(view->conditionStatusText->text, "进行中");
  EXPECT_FALSE(view->rewardsImg->sprite) << "only stamina has an icon";
  // 2 / 8 is exactly 0.25 in a float, so an exact comparison holds.
  EXPECT_EQ(view->progressImg->FillAmount(), 0.25f);
  EXPECT_EQ(view->progressText->text, "2/8");
  EXPECT_FALSE(view->finishImg->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(view->btn->Interactable());
  view->RefreshProgress(2.5f, 8.f);
  EXPECT_EQ(view->progressText->text, "2.5/8");

  // A reference of its own lets the test click the button after UnInit without going through the
  // view.
  engine::Ref<AnimatedButton> button = view->btn;
  view->UnInit();
  button->onClick().Invoke();
  EXPECT_TRUE(clicked.empty());
  // The object is still there until this frame has run; only then does the reference test false.
  te.Step();
  EXPECT_FALSE(row) << "destroyed at the end of the frame";
}

}  // namespace
