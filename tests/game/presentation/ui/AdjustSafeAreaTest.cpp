// The game's safe-area component: horizontal anchors from the screen's safe area, the narrow-screen
// default, the per-side opt-outs, and vertical anchors always spanning the parent.
#include "game/presentation/ui/AdjustSafeArea.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/RectTransform.h"

namespace {

struct SafeAreaCase {
  std::string name;
  int width;
  int height;
  // Empty stands for a platform that reports no safe area, which is not the same as one that
  // covers the whole screen.
  std::optional<engine::Rect> safeArea;
  bool ignoreLeft;
  bool ignoreRight;
  // The expected horizontal anchors, as fractions of the screen width: 0 is the left edge and 1
  // the right.
  float left;
  float right;
};

std::ostream& operator<<(std::ostream& os, const SafeAreaCase& c) {
  return os << c.name;
}

class AdjustSafeAreaTest : public ::testing::TestWithParam<SafeAreaCase> {
 protected:
  engine::test::TestEngine engine;
};

// The screen has to be set before the component wakes, because waking is what reads it and moves
// the anchors.
TEST_P(AdjustSafeAreaTest, AnchorsFollowTheSafeAreaWhenTheComponentWakes) {
  const SafeAreaCase& c = GetParam();
  auto& screen = engine.GetEngine().GetPlatform().screen;
  screen.width = c.width;
  screen.height = c.height;
  screen.safeArea = c.safeArea;
  engine::Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel", {}, true);
  // Adding the component to an inactive object holds back its wake, so the two opt-outs are in
  // place when SetActive(true) triggers the adjustment.
  panel->SetActive(false);
  AdjustSafeArea& adjust = panel->AddComponent<AdjustSafeArea>();
  adjust.ignoreLeftAdjust = c.ignoreLeft;
  adjust.ignoreRightAdjust = c.ignoreRight;
  panel->SetActive(true);
  const auto& rect = static_cast<const engine::ui::RectTransform&>(panel->GetTransform());
  EXPECT_NEAR(rect.AnchorMin().x, c.left, 1e-3f);
  EXPECT_NEAR(rect.AnchorMax().x, c.right, 1e-3f);
  EXPECT_EQ(rect.AnchorMin().y, 0.0f);
  EXPECT_EQ(rect.AnchorMax().y, 1.0f);
}

// A Rect holds x, y, width and height, so (40, 0, 1000, 1920) on a 1080 screen gives 40 / 1080,
// about 0.037, on the left and (40 + 1000) / 1080, about 0.963, on the right. An ignored side goes
// to its edge, 0 or 1, even where the tall screen would have left four percent free.
INSTANTIATE_TEST_SUITE_P(
    Screens, AdjustSafeAreaTest,
    ::testing::Values(SafeAreaCase{"TallScreenWithoutInsetsKeepsFourPercentFree", 1080, 2340, std::nullopt, false,
                                   false, 0.0f, 0.96f},
                      SafeAreaCase{"DesignScreenSpansTheWidth", 1080, 1920, std::nullopt, false, false, 0.0f, 1.0f},
                      SafeAreaCase{"SideInsetsBecomeTheAnchors", 1080, 1920, engine::Rect(40, 0, 1000, 1920), false,
                                   false, 40.0f / 1080.0f, 1040.0f / 1080.0f},
                      SafeAreaCase{"IgnoredLeftSpansToTheEdge", 1080, 1920, engine::Rect(40, 0, 1000, 1920), true,
                                   false, 0.0f, 1040.0f / 1080.0f},
                      SafeAreaCase{"IgnoredRightSpansToTheEdge", 1080, 2340, std::nullopt, false, true, 0.0f, 1.0f},
                      SafeAreaCase{"VerticalInsetsAloneAreNoSideInsets", 1080, 1920, engine::Rect(0, 80, 1080, 1760),
                                   false, false, 0.0f, 1.0f}),
    [](const auto& p) { return p.param.name; });

TEST(AdjustSafeAreaOnceTest, FractionsAreWorkedOutOncePerRunOutsideTheEditor) {
  engine::test::TestEngine engine;
  auto& screen = engine.GetEngine().GetPlatform().screen;
  screen.safeArea = engine::Rect(40, 0, 1000, 1920);
  AdjustSafeArea::InitAdjust();
  // Clearing the safe area after InitAdjust tells kept fractions from fresh ones: a component that
  // worked them out again on waking would put its left anchor at 0.
  screen.safeArea.reset();
  engine::Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel", {}, true);
  panel->AddComponent<AdjustSafeArea>();
  EXPECT_NEAR(static_cast<engine::ui::RectTransform&>(panel->GetTransform()).AnchorMin().x, 40.0f / 1080.0f, 1e-4f);

  // Without autoAdjust the anchors wait for MakeAdjust; a non-UI object has nothing to adjust.
  engine::Ref<engine::SceneObject> later = engine::SceneObject::Create("Later", {}, true);
  later->SetActive(false);
  later->AddComponent<AdjustSafeArea>().autoAdjust = false;
  later->SetActive(true);
  auto& laterRect = static_cast<engine::ui::RectTransform&>(later->GetTransform());
  // 0.5 is the anchor the new object came with, which shows that waking left it alone.
  EXPECT_EQ(laterRect.AnchorMin().x, 0.5f);
  later->GetComponent<AdjustSafeArea>()->MakeAdjust();
  EXPECT_NEAR(laterRect.AnchorMin().x, 40.0f / 1080.0f, 1e-4f);
  // An object created this way has no RectTransform, so MakeAdjust has to return without treating
  // the transform as one.
  engine.Create("Plain")->AddComponent<AdjustSafeArea>().MakeAdjust();
}

}  // namespace
