// UI helpers: short number texts, the canvas match of the screen, activity and alpha setters and
// the pointer-over-UI test.
#include "game/presentation/ui/UIUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {

using UIGeneralModule::Util::UIUtil;

// A number and the exact text expected for it. The name is used in the test's name, so it may hold
// only letters, digits and underscores.
struct NumberCase {
  std::string name;
  std::int64_t num;
  std::string text;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) {
  return os << c.name;
}

class DisplayNumTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DisplayNumTest, ShortFormOfTheNumber) {
  EXPECT_EQ(UIUtil::GetDisplayNum(GetParam().num), GetParam().text);
}

// The pairs stand on both sides of each limit: 9999 stays plain and 10000 becomes 10K, 999999 is
// still in thousands and 1000000 becomes 1M. Decimals are kept and not rounded, so 12345 / 1000
// gives 12.345K, while a whole result has no decimal point. Negative numbers are never shortened,
// however large.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DisplayNumTest,
    ::testing::Values(NumberCase{"FourDigitsStayPlain", 9999, "9999"}, NumberCase{"TenThousandIsTenK", 10000, "10K"},
                      NumberCase{"ThousandsKeepTheirDecimals", 12345, "12.345K"},
                      NumberCase{"JustBelowAMillion", 999999, "999.999K"}, NumberCase{"OneMillion", 1000000, "1M"},
                      NumberCase{"MillionAndAHalf", 1500000, "1.5M"}, NumberCase{"Billions", 2500000000, "2.5B"},
                      NumberCase{"Zero", 0, "0"}, NumberCase{"NegativeStaysPlain", -5000, "-5000"},
                      NumberCase{"LargeNegativeStaysPlain", -12345678, "-12345678"}),
    [](const auto& p) { return p.param.name; });

struct MatchCase {
  std::string name;
  int width;
  int height;
  float match;
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) {
  return os << c.name;
}

// Each case gets an engine of its own. The match is kept in a static member, so the cases rely on
// it being worked out anew for each engine.
class MatchWidthOrHeightTest : public ::testing::TestWithParam<MatchCase> {
 protected:
  engine::test::TestEngine engine;
};

TEST_P(MatchWidthOrHeightTest, WorkedOutOnceFromTheScreen) {
  const MatchCase& c = GetParam();
  // The screen has to be set before the first call, since that call fixes the answer.
  engine.GetEngine().GetPlatform().screen.width = c.width;
  engine.GetEngine().GetPlatform().screen.height = c.height;
  EXPECT_EQ(UIUtil::GetMatchWidthOrHeight(), c.match);
  EXPECT_EQ(UIUtil::AspectRatio, c.match);
  // For 1080 x 1920 this makes a square of 1920 x 1920, which would match the height if it were
  // worked out again. The answer has to stay 0.
  engine.GetEngine().GetPlatform().screen.width = c.height;  // a later change is not followed
  EXPECT_EQ(UIUtil::GetMatchWidthOrHeight(), c.match);
}

// The choice rests on width / height: 1080 / 1920 = 0.5625 gives 0 and 1536 / 2048 = 0.75 gives 1.
// The last two cases fix the limit at 0.68, which itself already counts as matching the height.
INSTANTIATE_TEST_SUITE_P(Screens, MatchWidthOrHeightTest,
                         ::testing::Values(MatchCase{"PortraitDesignMatchesWidth", 1080, 1920, 0.0f},
                                           MatchCase{"TabletMatchesHeight", 1536, 2048, 1.0f},
                                           MatchCase{"JustBelowTheLimit", 679, 1000, 0.0f},
                                           MatchCase{"AtTheLimit", 680, 1000, 1.0f}),
                         [](const auto& p) { return p.param.name; });

TEST(UIUtilTest, SetUiActiveChangesOnlyLiveObjectsAndSetUiAlphaKeepsTheColour) {
  engine::test::TestEngine engine;
  engine::Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel", {}, true);
  UIUtil::SetUiActive(panel, false);
  EXPECT_FALSE(panel->ActiveSelf());
  // Setting the state the object already has must be harmless.
  UIUtil::SetUiActive(panel, false);
  EXPECT_FALSE(panel->ActiveSelf());
  auto& rect = static_cast<engine::ui::RectTransform&>(panel->GetTransform());
  // The same call is made through the object, its transform and its image. Each form acts on the
  // object that carries the component, not on the component alone.
  UIUtil::SetUiActive(engine::MakeRef(rect), true);
  EXPECT_TRUE(panel->ActiveSelf());
  engine::ui::Image& image = panel->AddComponent<engine::ui::Image>();
  UIUtil::SetUiActive(engine::MakeRef(image), false);
  EXPECT_FALSE(panel->ActiveSelf());

  image.color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
  // Only the fourth value may change; red, green and blue have to come through untouched.
  UIUtil::SetUiAlpha(engine::MakeRef(image), 0.25f);
  EXPECT_EQ(image.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));

  // Holds on to an image whose object is then destroyed at once. This covers a reference that was
  // valid before as well as one that never pointed at anything, and both setters must pass over
  // them.
  engine::Ref<engine::ui::Image> gone = engine::MakeRef(image);
  engine::DestroyImmediate(*panel);
  UIUtil::SetUiActive(gone, true);
  UIUtil::SetUiActive(engine::Ref<engine::SceneObject>(), true);
  UIUtil::SetUiAlpha(gone, 1.0f);
  // The new object has no image, so one is added, and it starts fully opaque.
  EXPECT_EQ(UIUtil::GetOrAddComponent<engine::ui::Image>(*engine::SceneObject::Create("Icon", {}, true)).color.a, 1.0f);
}

TEST(UIUtilTest, PointerOverUiNeedsAnEventSystemAndAHit) {
  engine::test::TestEngine engine;
  // Filled with an empty list on purpose: finding no value afterwards shows that the call cleared
  // it and did not merely leave it alone.
  std::optional<std::vector<engine::ui::RaycastResult>> results = std::vector<engine::ui::RaycastResult>{};
  EXPECT_FALSE(UIUtil::IsPointerOverSceneObject(results));
  EXPECT_FALSE(results.has_value());

  engine::Ref<engine::SceneObject> canvas = engine::SceneObject::Create("Canvas", {}, true);
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::Image>();
  // With the canvas, an image that can be hit and an event system in place, the test has all it
  // needs for a hit.
  engine.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  engine.Input().MoveMouse({540, 960});
  // Lets the engine take in the new mouse position before the question is asked.
  engine.Step(2);
  EXPECT_TRUE(UIUtil::IsPointerOverSceneObject(results));
  ASSERT_TRUE(results.has_value());
  EXPECT_EQ(results->front().gameObject, canvas);

  canvas->SetActive(false);
  // With an event system present but nothing under the pointer the answer is again false, yet the
  // list now exists and is empty. A caller can so tell "nothing hit" from "no event system", and
  // must check for a value before reading the list.
  EXPECT_FALSE(UIUtil::IsPointerOverSceneObject(results));
  ASSERT_TRUE(results.has_value());
  EXPECT_TRUE(results->empty());
}

}  // namespace
