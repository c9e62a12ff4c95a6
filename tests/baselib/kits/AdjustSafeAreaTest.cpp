// Vertical safe-area anchors: reported safe areas, notch-free tall screens, the shared
// once-per-process values and the ignore flags.

#include "baselib/kits/AdjustSafeArea.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/baselib/support/UiFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using namespace baselibtest;
using engine::Rect;
using engine::Vector2;

// The component keeps its computed anchors in static members, so they outlive the objects of one
// test. Each test therefore starts and ends with the initialized flag cleared.
class AdjustSafeAreaTest : public UiKitTest {
 protected:
  AdjustSafeAreaTest() { AdjustSafeArea::initialized = false; }
  ~AdjustSafeAreaTest() override { AdjustSafeArea::initialized = false; }
  // An empty optional stands for a platform that reports no safe area.
  void SetSafeArea(std::optional<Rect> safe) { Platform().screen.safeArea = safe; }
  // A full-screen panel that gets the component.
  ui::RectTransform& Panel(const char* name = "Panel") {
    ui::RectTransform& r = MakeRect(name);
    // The anchors start at 0.2 and 0.8, values that no case expects, so an adjustment that did not
    // happen shows up.
    r.SetAnchorMin({0.2f, 0.2f});
    r.SetAnchorMax({0.8f, 0.8f});
    return r;
  }
  // The x anchors are expected at the full 0 to 1 whatever the safe area is, since only the
  // vertical ones follow it.
  static void ExpectAnchors(const ui::RectTransform& r, float bottom, float top, const char* name) {
    EXPECT_FLOAT_EQ(r.AnchorMin().x, 0) << name;
    EXPECT_FLOAT_EQ(r.AnchorMax().x, 1) << name;
    EXPECT_FLOAT_EQ(r.AnchorMin().y, bottom) << name;
    EXPECT_FLOAT_EQ(r.AnchorMax().y, top) << name;
  }
};

TEST_F(AdjustSafeAreaTest, AnchorsFollowTheSafeArea) {
  // Rect is x, y, width, height with y counted from the bottom, so y 102 and height 2289 on a 2532
  // screen give 102/2532 and 2391/2532. When both edges lie within one percent of the screen's,
  // the safe area counts as absent and the aspect decides: 1002/2000 = 0.501 still gets the 0.96
  // top, 1004/2000 = 0.502 gets 1. HomeBar is tall too, but its bottom inset is over one percent,
  // so its reported top of 1 stands.
  struct {
    const char* name;
    int w, h;
    std::optional<Rect> safe;
    float bottom, top;
  } cases[] = {
      {"TallWithoutSafeArea", 1080, 2340, Rect(0, 0, 1080, 2340), 0, 0.96f},
      {"TallUnset", 1080, 2340, std::nullopt, 0, 0.96f},
      {"AboutOneToTwo", 1002, 2000, std::nullopt, 0, 0.96f},  // aspect 0.501
      {"JustWiderThanOneToTwo", 1004, 2000, std::nullopt, 0, 1},
      {"DesignScreen", 1080, 1920, std::nullopt, 0, 1},
      {"Tablet", 1536, 2048, std::nullopt, 0, 1},
      {"HomeBar", 1080, 2400, Rect(0, 100, 1080, 2300), 100.0f / 2400, 1},
      {"Notch", 1080, 2340, Rect(0, 0, 1080, 2200), 0, 2200.0f / 2340},
      {"NotchAndHomeBar", 1170, 2532, Rect(0, 102, 1170, 2289), 102.0f / 2532, 2391.0f / 2532},
      {"WithinOnePercent", 1080, 2340, Rect(0, 20, 1080, 2300), 0, 0.96f},  // 0.0085 .. 0.9915
  };
  for (const auto& c : cases) {
    // Without this reset each later case would get the anchors computed for the first one.
    AdjustSafeArea::initialized = false;
    SetScreen(c.w, c.h);
    SetSafeArea(c.safe);
    ui::RectTransform& r = Panel(c.name);
    // The object is active, so adding the component adjusts the anchors at once, with no engine
    // step.
    r.GetSceneObject().AddComponent<AdjustSafeArea>();
    EXPECT_TRUE(AdjustSafeArea::initialized) << c.name;
    EXPECT_FLOAT_EQ(AdjustSafeArea::SafeAnchorMin, c.bottom) << c.name;
    EXPECT_FLOAT_EQ(AdjustSafeArea::SafeAnchorMax, c.top) << c.name;
    ExpectAnchors(r, c.bottom, c.top, c.name);
  }
}

TEST_F(AdjustSafeAreaTest, ValuesAreReadOncePerProcessExceptInTheEditor) {
  SetScreen(1080, 2400);
  SetSafeArea(Rect(0, 100, 1080, 2300));
  Panel("First").GetSceneObject().AddComponent<AdjustSafeArea>();

  SetSafeArea(Rect(0, 240, 1080, 2000));  // a later change is not read again
  ui::RectTransform& second = Panel("Second");
  second.GetSceneObject().AddComponent<AdjustSafeArea>();
  // Still the first panel's values: 100/2400 at the bottom and (100 + 2300)/2400 = 1 at the top.
  ExpectAnchors(second, 100.0f / 2400, 1, "Second");

  Platform().application.isEditor = true;  // the editor reads it every time
  ui::RectTransform& third = Panel("Third");
  third.GetSceneObject().AddComponent<AdjustSafeArea>();
  // Now from the changed area: 240/2400 = 0.1 and (240 + 2000)/2400.
  ExpectAnchors(third, 0.1f, 2240.0f / 2400, "Third");
}

TEST_F(AdjustSafeAreaTest, IgnoreFlagsAndAutoAdjust) {
  SetScreen(1170, 2532);
  SetSafeArea(Rect(0, 102, 1170, 2289));
  const float bottom = 102.0f / 2532, top = 2391.0f / 2532;
  struct {
    const char* name;
    bool ignoreTop, ignoreBottom;
    float bottom, top;
  } cases[] = {
      {"Both", false, false, bottom, top},
      {"IgnoreTop", true, false, bottom, 1},
      {"IgnoreBottom", false, true, 0, top},
      {"IgnoreBoth", true, true, 0, 1},
  };
  // The flags act on each component's own anchors and not on the shared values, so the cases need
  // no reset between them. An ignored edge goes to the screen's edge, 1 for the top and 0 for the
  // bottom.
  for (const auto& c : cases) {
    ui::RectTransform& r = Panel(c.name);
    r.GetSceneObject().SetActive(false);  // fields are set before it wakes, as from a prefab
    AdjustSafeArea& a = r.GetSceneObject().AddComponent<AdjustSafeArea>();
    a.ignoreTopAdjust = c.ignoreTop;
    a.ignoreBottomAdjust = c.ignoreBottom;
    r.GetSceneObject().SetActive(true);
    ExpectAnchors(r, c.bottom, c.top, c.name);
  }

  ui::RectTransform& manual = Panel("Manual");
  manual.GetSceneObject().SetActive(false);
  AdjustSafeArea& a = manual.GetSceneObject().AddComponent<AdjustSafeArea>();
  // Must be set before the object wakes, because the automatic adjustment happens on waking.
  a.autoAdjust = false;
  manual.GetSceneObject().SetActive(true);
  EXPECT_FLOAT_EQ(manual.AnchorMin().y, 0.2f) << "no adjustment without autoAdjust";
  EXPECT_FLOAT_EQ(manual.AnchorMax().x, 0.8f);
  // A direct call adjusts the anchors even with autoAdjust off.
  a.AdjustAnchors();
  ExpectAnchors(manual, bottom, top, "Manual");
}

TEST_F(AdjustSafeAreaTest, ObjectWithoutRectangleOnlyInitialises) {
  SetScreen(1080, 2340);
  // This object has no RectTransform to adjust, yet the shared values are still computed:
  // 1080/2340 is about 0.46, a tall screen, so the top is 0.96.
  auto o = engine.Create("plain");
  o->AddComponent<AdjustSafeArea>();
  EXPECT_TRUE(AdjustSafeArea::initialized);
  EXPECT_FLOAT_EQ(AdjustSafeArea::SafeAnchorMax, 0.96f);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
