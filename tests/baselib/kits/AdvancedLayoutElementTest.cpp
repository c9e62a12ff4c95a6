// Preferred sizes capped at a maximum: the other layout elements are asked without this one,
// the flag is restored, and the uncapped form keeps the stored value.

#include "baselib/kits/AdvancedLayoutElement.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "tests/baselib/support/UiFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using namespace baselibtest;

// A text of n characters at size 20: preferred width 10 n, one line 24 high.
class AdvancedLayoutElementTest : public UiKitTest {
 protected:
  AdvancedLayoutElementTest() {
    rect = &MakeRect("Label");
    rect->SetSizeDelta({1000, 100});
    text = &rect->GetSceneObject().AddComponent<ui::Text>();
    text->fontSize = 20;
    element = &rect->GetSceneObject().AddComponent<AdvancedLayoutElement>();
  }
  ui::RectTransform* rect = nullptr;
  ui::Text* text = nullptr;
  AdvancedLayoutElement* element = nullptr;
};

TEST_F(AdvancedLayoutElementTest, PreferredSizesAreCapped) {
  struct {
    const char* name;
    std::string text;
    bool useMax;
    float max, stored;
    float width, height;
  } cases[] = {
      {"WiderThanMax", std::string(15, 'x'), true, 100, -1, 100, 24},
      {"NarrowerThanMax", std::string(15, 'x'), true, 200, -1, 150, 24},
      {"EqualToMax", std::string(15, 'x'), true, 150, -1, 150, 24},
      {"CapIgnoresStoredValue", std::string(15, 'x'), true, 500, 400, 150, 24},
      {"OffUsesStoredValue", std::string(15, 'x'), false, 100, 80, 80, 80},
      {"OffWithoutStoredValueDefersToText", std::string(15, 'x'), false, 100, -1, 150, 24},
  };
  for (const auto& c : cases) {
    text->text = c.text;
    element->useMaxWidth = element->useMaxHeight = c.useMax;
    element->maxWidth = c.max;
    element->maxHeight = 20;  // below the text's one line
    element->SetPreferredWidth(c.stored);
    element->SetPreferredHeight(c.stored);
    EXPECT_FLOAT_EQ(ui::Layout::PreferredWidth(*rect), c.width) << c.name;
    const float height = c.useMax ? 20 : c.height;
    EXPECT_FLOAT_EQ(ui::Layout::PreferredHeight(*rect), height) << c.name;
    EXPECT_FALSE(element->ignoreOnGettingPreferredSize) << c.name;
    EXPECT_EQ(element->LayoutPriority(), 1) << c.name;
  }
}

TEST_F(AdvancedLayoutElementTest, FlagIsRestoredAndHidesTheElement) {
  text->text = std::string(30, 'x');  // 300 wide
  element->useMaxWidth = true;
  element->maxWidth = 120;
  element->SetLayoutPriority(3);
  EXPECT_EQ(element->LayoutPriority(), 3);

  element->ignoreOnGettingPreferredSize = true;
  EXPECT_EQ(element->LayoutPriority(), -1);
  EXPECT_FLOAT_EQ(ui::Layout::PreferredWidth(*rect), 300) << "not consulted while the flag is set";
  EXPECT_FLOAT_EQ(element->PreferredWidth(), 120);
  EXPECT_TRUE(element->ignoreOnGettingPreferredSize) << "an earlier set flag stays set";
  element->ignoreOnGettingPreferredSize = false;

  // Another element of higher priority than the text answers the inner query.
  ui::LayoutElement& other = rect->GetSceneObject().AddComponent<ui::LayoutElement>();
  other.SetPreferredWidth(90);
  other.SetLayoutPriority(2);
  EXPECT_FLOAT_EQ(ui::Layout::PreferredWidth(*rect), 90);
  other.SetPreferredWidth(500);
  EXPECT_FLOAT_EQ(ui::Layout::PreferredWidth(*rect), 120);
}

TEST_F(AdvancedLayoutElementTest, TwoCappedElementsDoNotRecurse) {
  text->text = std::string(30, 'x');
  element->useMaxWidth = true;
  element->maxWidth = 250;
  AdvancedLayoutElement& second = rect->GetSceneObject().AddComponent<AdvancedLayoutElement>();
  second.useMaxWidth = true;
  second.maxWidth = 200;
  // Each asks the text (300) through the other, which caps it in turn: both answer the smaller
  // cap.
  EXPECT_FLOAT_EQ(element->PreferredWidth(), 200);
  EXPECT_FLOAT_EQ(second.PreferredWidth(), 200);
  EXPECT_FLOAT_EQ(ui::Layout::PreferredWidth(*rect), 200);
  EXPECT_FALSE(element->ignoreOnGettingPreferredSize);
  EXPECT_FALSE(second.ignoreOnGettingPreferredSize);
}

TEST_F(AdvancedLayoutElementTest, NotAUiObjectCapsTheStoredValue) {
  auto o = engine.Create("plain");
  AdvancedLayoutElement& e = o->AddComponent<AdvancedLayoutElement>();
  e.SetPreferredWidth(300);
  e.useMaxWidth = true;
  e.maxWidth = 120;
  EXPECT_FLOAT_EQ(e.PreferredWidth(), 120);
  e.maxWidth = 500;
  EXPECT_FLOAT_EQ(e.PreferredWidth(), 300);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
