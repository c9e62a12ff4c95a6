// Scripted presses at named UI elements: the path from a canvas's object to an active element,
// its rectangle's screen centre through scalers, nested canvases and the canvas camera, and the
// press reaching the element's button.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace enginetest {
namespace {

namespace ui = engine::ui;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// A null `parent` becomes an empty Ref, which makes the object a scene root. The third argument
// asks for a UI object, whose transform is a RectTransform. The static_cast is not checked at run
// time, so that flag must stay true.
ui::RectTransform& Ui(const std::string& name, ui::RectTransform* parent) {
  Ref<engine::Transform> p = parent ? Ref<engine::Transform>(parent) : Ref<engine::Transform>();
  return static_cast<ui::RectTransform&>(SceneObject::Create(name, p, true)->GetTransform());
}

// A centred box of `size` at `offset` from its parent's centre.
ui::RectTransform& Box(const std::string& name, ui::RectTransform& parent, Vector2 offset, Vector2 size) {
  ui::RectTransform& r = Ui(name, &parent);
  // Equal anchors span no part of the parent, so the size delta is the whole size and the position
  // counts from the parent's centre, whatever size the parent has.
  r.SetAnchorMin({0.5f, 0.5f});
  r.SetAnchorMax({0.5f, 0.5f});
  r.SetAnchoredPosition(offset);
  r.SetSizeDelta(size);
  return r;
}

// A root canvas scaled from a 1080 x 1920 reference. On the test's 540 x 960 screen both ratios,
// 540 / 1080 and 960 / 1920, are 0.5, so one canvas unit is half a pixel. Another screen size
// would shift every hand-worked point below.
ui::Canvas& ScaledCanvas(const std::string& name) {
  ui::RectTransform& root = Ui(name, nullptr);
  ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  ui::CanvasScaler& scaler = root.GetSceneObject().AddComponent<ui::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  scaler.match = 0;
  return canvas;
}

// A button adding `worth` to the clicks.
ui::Button& MakeButton(ui::RectTransform& r, int& clicks, int worth = 1) {
  r.GetSceneObject().AddComponent<ui::Image>();
  ui::Button& b = r.GetSceneObject().AddComponent<ui::Button>();
  // The delegate holds `clicks` by reference, so the counter must live for as long as presses can
  // arrive. The test body keeps it as a local past its last Step. `worth` is copied.
  b.onClick.Add(engine::Delegate<void()>::FromCallable([&clicks, worth] { clicks += worth; }));
  return b;
}

// What a case hands back to the test body once its UI stands.
struct Scene {
  std::string path;                // what the script presses
  std::optional<Vector2> expected;  // the screen point, when the case fixes it by hand
  // False turns the test round: the lookup and the tap must both fail, and `expected` is not read.
  bool found = true;
};

// One named case. The UI comes from a function because the parameters are made before a fixture
// exists, while the objects need the running engine and the screen size set by the test body.
struct ElementCase {
  const char* name;
  // Builds the UI (the screen is 540 x 960, half the reference) and names what to press.
  std::function<Scene(int& clicks)> build;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ElementCase. It makes failures show the case's name in place of raw bytes.
void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

// Each case gets its own fixture and so its own engine, which lets several cases reuse the name
// "Dialog" without meeting each other's canvases.
class ScriptedElementPressTest : public ::testing::TestWithParam<ElementCase> {
 protected:
  engine::test::TestEngine te;
};

TEST_P(ScriptedElementPressTest, PressesTheElementsScreenCentreAndReachesItsButton) {
  const ElementCase& c = GetParam();
  // The resolution is set before the canvases are built and laid out, since their scale is derived
  // from it.
  engine::platform::Screen::SetResolution(540, 960);
  SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  int clicks = 0;
  const Scene scene = c.build(clicks);
  te.Step();  // layout

  const auto point = engine::input::ScriptedInput::ScreenPointOfElement(scene.path);
  if (!scene.found) {
    EXPECT_FALSE(point);
    // A failed tap gives -1, where an accepted one gives zero or more, and the error must quote
    // the path as the script wrote it.
    EXPECT_EQ(te.Input().TapElement(scene.path), -1);
    EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "no active UI element at '" + scene.path + "'"));
    // The same three frames as in the successful cases, so a press that was sent after all would
    // have time to show up in `clicks`.
    te.Step(3);
    EXPECT_EQ(clicks, 0);
    return;
  }
  // This has to be an ASSERT: the lines below dereference the point.
  ASSERT_TRUE(point) << scene.path;
  if (scene.expected) {
    EXPECT_NEAR(point->x, scene.expected->x, 0.05f);
    EXPECT_NEAR(point->y, scene.expected->y, 0.05f);
  }
  EXPECT_GE(te.Input().TapElement(scene.path), 0);
  te.Step(3);
  // Exactly one click is wanted: 0 means the press missed, 2 that it was delivered twice, and 100
  // or more that the hidden twin's button took it.
  EXPECT_EQ(clicks, 1) << "the press at " << point->ToString() << " missed the button";
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, ScriptedElementPressTest,
    ::testing::Values(
        ElementCase{.name = "OverlayScaledNested",
                    .build =
                        [](int& clicks) {
                          // The object's full name, "(Clone)" included, is the first part of the
                          // path.
                          ui::Canvas& canvas = ScaledCanvas("Dialog(Clone)");
                          auto& root = static_cast<ui::RectTransform&>(canvas.GetTransform());
                          ui::RectTransform& panel = Box("Root", root, {0, -200}, {800, 600});
                          MakeButton(Box("BtnDraw", panel, {200, -100}, {160, 80}), clicks);
                          // Scale 0.5: the panel's centre at (270, 380), the button 100, 50 pixels on.
                          return Scene{.path = "Dialog(Clone)/Root/BtnDraw", .expected = Vector2(370, 330)};
                        }},
        ElementCase{.name = "CameraCanvasWithNestedCanvas",
                    .build =
                        [](int& clicks) {
                          Ref<SceneObject> eye = SceneObject::Create("UICamera");
                          // The camera stands away from the origin, yet the expected point does
                          // not depend on where it is: the canvas plane is placed 40 units in
                          // front of it and fills its view. World coordinates taken for pixels
                          // would fail here.
                          eye->GetTransform().SetPosition({0, 50, -300});
                          engine::Camera& camera = eye->AddComponent<engine::Camera>();
                          ui::Canvas& canvas = ScaledCanvas("Lobby");
                          canvas.renderMode = ui::RenderMode::Camera;
                          canvas.worldCamera = Ref<ui::ICanvasCamera>(&camera);
                          canvas.planeDistance = 40;
                          auto& root = static_cast<ui::RectTransform&>(canvas.GetTransform());
                          ui::RectTransform& strip = Box("Strip", root, {-300, 700}, {400, 200});
                          // The path begins at this nested canvas and leaves out "Lobby", so the
                          // search has to consider canvases below other canvases. The scale still
                          // comes from the outer canvas, as this one has no scaler of its own.
                          strip.GetSceneObject().AddComponent<ui::Canvas>().sortingOrder = 5;
                          MakeButton(Box("Btn", strip, {60, 0}, {100, 100}), clicks);
                          // One canvas unit is half a pixel: (270 + 0.5 (-300 + 60), 480 + 350).
                          return Scene{.path = "Strip/Btn", .expected = Vector2(150, 830)};
                        }},
        ElementCase{.name = "InactiveTwinBeforeTheActiveOne",
                    .build =
                        [](int& clicks) {
                          ui::Canvas& canvas = ScaledCanvas("Dialog");
                          auto& root = static_cast<ui::RectTransform&>(canvas.GetTransform());
                          ui::RectTransform& hidden = Box("Btn", root, {-300, 0}, {100, 100});
                          // Worth 100, so a click that lands here cannot pass for the single click
                          // expected from the active button.
                          MakeButton(hidden, clicks, 100);
                          hidden.GetSceneObject().SetActive(false);
                          // Same name and parent as the hidden one, but created later, so a search
                          // that stops at the first match by name fails. Its centre is 270 + 0.5 *
                          // 300 = 420 across, where the hidden one would give 120.
                          MakeButton(Box("Btn", root, {300, 0}, {100, 100}), clicks);
                          return Scene{.path = "Dialog/Btn", .expected = Vector2(420, 480)};
                        }},
        ElementCase{.name = "ElementUnderAnInactiveParentIsNotThere",
                    .build =
                        [](int& clicks) {
                          ui::Canvas& canvas = ScaledCanvas("Dialog");
                          auto& root = static_cast<ui::RectTransform&>(canvas.GetTransform());
                          ui::RectTransform& panel = Box("Panel", root, {0, 0}, {400, 400});
                          MakeButton(Box("Btn", panel, {0, 0}, {100, 100}), clicks);
                          // Only the parent is switched off, and the button's own flag stays on.
                          // The lookup must therefore judge activity through all the parents.
                          panel.GetSceneObject().SetActive(false);
                          return Scene{.path = "Dialog/Panel/Btn", .expected = std::nullopt, .found = false};
                        }},
        ElementCase{.name = "NoCanvasOfThatName",
                    .build =
                        [](int& clicks) {
                          ui::Canvas& canvas = ScaledCanvas("Dialog");
                          MakeButton(Box("Btn", static_cast<ui::RectTransform&>(canvas.GetTransform()), {0, 0},
                                         {100, 100}),
                                     clicks);
                          // A "Btn" does exist under "Dialog", so matching the last name alone is
                          // not enough: the first part must name a canvas's object.
                          return Scene{.path = "Other/Btn", .expected = std::nullopt, .found = false};
                        }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace enginetest
