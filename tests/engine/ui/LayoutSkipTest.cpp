// The layout passes of a settled screen: idle frames run no controller and keep every value; each
// kind of change is seen and gives what a screen built with the change gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "UiFixture.h"

namespace enginetest {
namespace {

// An overlay canvas > Panel (stretched) > List (vertical group, fitted height) > items; Row
// (horizontal group) holds a label and an icon.
struct Screen {
  // Needs a running engine, so a TestEngine has to be declared before it. The pointers kept here
  // own nothing and go stale when their object is destroyed, as items[0] does in the
  // ChildDestroyed case.
  Screen() {
    canvasRect = &MakeRect("Canvas");
    canvasRect->GetSceneObject().AddComponent<ui::Canvas>();
    panel = &MakeRect("Panel", canvasRect);
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    // With anchors at opposite corners the delta is added to the parent's size: 1080 - 100 = 980
    // wide and 1920 - 200 = 1720 high on the default screen.
    panel->SetSizeDelta({-100, -200});
    list = &MakeRect("List", panel);
    list->SetAnchorMin({0, 1});
    list->SetAnchorMax({1, 1});
    // The pivot on the top edge makes the fitted height grow downwards, so items above a change
    // stay where they are.
    list->SetPivot({0.5f, 1});
    group = &list->GetSceneObject().AddComponent<ui::VerticalLayoutGroup>();
    group->spacing = 8;
    group->padding = {10, 10, 6, 6};
    group->childForceExpandHeight = false;
    fitter = &list->GetSceneObject().AddComponent<ui::ContentSizeFitter>();
    fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
      ui::RectTransform& item = MakeRect("Item" + std::to_string(i), list);
      auto& element = item.GetSceneObject().AddComponent<ui::LayoutElement>();
      // Heights of 40, 50 and 60 differ so that a reorder or a missing item changes the result.
      element.SetPreferredHeight(40.0f + 10.0f * static_cast<float>(i));
      items[i] = &item;
      elements[i] = &element;
    }
    label = &MakeRect("Label", list);
    text = &label->GetSceneObject().AddComponent<ui::Text>();
    text->fontSize = 20;
    text->text = "short";
    row = &MakeRect("Row", list);
    rowGroup = &row->GetSceneObject().AddComponent<ui::HorizontalLayoutGroup>();
    rowGroup->childForceExpandWidth = false;
    for (int i = 0; i < 2; ++i) {
      ui::RectTransform& cell = MakeRect("Cell" + std::to_string(i), row);
      cell.GetSceneObject().AddComponent<ui::LayoutElement>().SetPreferredWidth(30.0f + 20.0f * static_cast<float>(i));
    }
  }

  // Every rectangle below the canvas, in pre-order.
  std::string Read() const {
    std::string s;
    Describe(*panel, s);
    return s;
  }
  // Walks the tree itself and not the pointers stored in Screen, so added items appear and
  // destroyed ones drop out. The cast relies on every object under the panel having a
  // RectTransform.
  static void Describe(const engine::Transform& t, std::string& s) {
    const auto& r = static_cast<const ui::RectTransform&>(t);
    char buffer[200];
    const engine::Rect rect = r.GetRect();
    const Vector3 at = r.Position();
    // Anchored position and size show the layout's own results; the world position also shows the
    // placement and scale of the canvas above. Six significant digits hide tiny rounding
    // differences, and snprintf cuts a long line short where it would run past the buffer.
    std::snprintf(buffer, sizeof buffer, "%s pos(%.6g, %.6g) size(%.6g, %.6g) at(%.6g, %.6g)\n",
                  r.GetSceneObject().Name().c_str(), r.AnchoredPosition().x, r.AnchoredPosition().y, rect.width,
                  rect.height, at.x, at.y);
    s += buffer;
    for (int i = 0; i < t.ChildCount(); ++i)
      if (t.GetChild(i).IsAlive()) Describe(t.GetChild(i), s);
  }

  ui::RectTransform* canvasRect = nullptr;
  ui::RectTransform* panel = nullptr;
  ui::RectTransform* list = nullptr;
  ui::VerticalLayoutGroup* group = nullptr;
  ui::ContentSizeFitter* fitter = nullptr;
  ui::RectTransform* items[3] = {};
  ui::LayoutElement* elements[3] = {};
  ui::RectTransform* label = nullptr;
  ui::Text* text = nullptr;
  ui::RectTransform* row = nullptr;
  ui::HorizontalLayoutGroup* rowGroup = nullptr;
};

struct LayoutChange {
  const char* name;
  // Gets the engine as well, for the case that changes the screen size.
  std::function<void(Screen&, engine::test::TestEngine&)> change;
  // The layout puts the rectangles back where they were.
  bool restored = false;
};
void PrintTo(const LayoutChange& c, std::ostream* os) { *os << c.name; }

// The count comes from the current UI system, so tests compare only values taken within one
// engine.
std::int64_t PassesRun() {
  return ui::UiSystem::Current()->LayoutPassesRun();
}

class LayoutSkipTest : public ::testing::TestWithParam<LayoutChange> {};

// Skipping can go wrong in two ways. Skipping too little fails the counter checks on idle frames;
// skipping too much fails the pass check after the change or the comparison with the second run.
TEST_P(LayoutSkipTest, IdleFramesRunNoPassAndEachChangeIsLaidOut) {
  const LayoutChange& c = GetParam();
  std::string changed;
  {
    // Kept in a block so that this engine is destroyed before the second one below is created;
    // only the text in changed outlives it.
    engine::test::TestEngine engine;
    Screen screen;
    engine.Step(3);
    const std::string settled = screen.Read();
    // The new tree needs passes of its own, so the count is taken only after the first frames have
    // laid it out.
    const std::int64_t passes = PassesRun();
    engine.Step(2);
    EXPECT_EQ(PassesRun(), passes) << "idle frames run no pass";
    EXPECT_EQ(screen.Read(), settled);
    c.change(screen, engine);
    engine.Step(2);
    EXPECT_GT(PassesRun(), passes) << "the change was not laid out";
    changed = screen.Read();
    if (c.restored) {
      EXPECT_EQ(changed, settled) << "the layout puts the rectangles back";
    } else {
      EXPECT_NE(changed, settled) << "the case changes the layout";
    }
    // The change may take more than one pass, so a new baseline is taken before checking that idle
    // frames are skipped again.
    const std::int64_t after = PassesRun();
    engine.Step(2);
    EXPECT_EQ(PassesRun(), after) << "the layout settles again";
    EXPECT_EQ(screen.Read(), changed);
  }
  // The same change on a screen laid out once, without idle frames in between.
  engine::test::TestEngine engine;
  Screen screen;
  engine.Step(1);
  c.change(screen, engine);
  engine.Step(2);
  // A rectangle left at an old value by a wrongly skipped pass would differ between the two runs
  // and show up here as a line of text.
  EXPECT_EQ(changed, screen.Read());
}

// The cases marked true write values that the group controls. The next pass puts them back, so the
// text equals the settled one and only the counter shows that work was done.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutSkipTest,
    ::testing::Values(
        LayoutChange{"PreferredSizeSet", [](Screen& s, auto&) { s.elements[1]->SetPreferredHeight(90); }},
        LayoutChange{"ChildAdded",
                     [](Screen& s, auto&) {
                       MakeRect("Extra", s.list).GetSceneObject().AddComponent<ui::LayoutElement>().SetPreferredHeight(
                           25);
                     }},
        LayoutChange{"ChildDestroyed", [](Screen& s, auto&) { engine::Destroy(s.items[0]->GetSceneObject()); }},
        LayoutChange{"ChildDeactivated", [](Screen& s, auto&) { s.items[1]->GetSceneObject().SetActive(false); }},
        LayoutChange{"ChildReordered", [](Screen& s, auto&) { s.items[2]->SetAsFirstSibling(); }},
        LayoutChange{"ChildIgnoresLayout", [](Screen& s, auto&) { s.elements[0]->ignoreLayout = true; }},
        LayoutChange{"ElementDisabled", [](Screen& s, auto&) { s.elements[2]->SetEnabled(false); }},
        LayoutChange{"TextChanged",
                     [](Screen& s, auto&) {
                       // Four lines in place of one raise the label's preferred height, which
                       // moves Row down and makes List taller.
                       s.text->text = "a label\nover\nfour\nlines";
                     }},
        LayoutChange{"TextSizeChanged", [](Screen& s, auto&) { s.text->fontSize = 44; }},
        LayoutChange{"SpacingChanged", [](Screen& s, auto&) { s.group->spacing = 20; }},
        LayoutChange{"PaddingChanged", [](Screen& s, auto&) { s.group->padding.top = 30; }},
        LayoutChange{"NestedGroupSettingChanged", [](Screen& s, auto&) { s.rowGroup->spacing = 15; }},
        LayoutChange{"FitModeChanged",
                     [](Screen& s, auto&) { s.fitter->verticalFit = ui::ContentSizeFitter::FitMode::MinSize; }},
        LayoutChange{"ParentResized", [](Screen& s, auto&) { s.panel->SetSizeDelta({-400, -200}); }},
        LayoutChange{"ChildMovedByHand", [](Screen& s, auto&) { s.items[1]->SetAnchoredPosition({70, 70}); }, true},
        LayoutChange{"ChildResizedByHand", [](Screen& s, auto&) { s.items[1]->SetSizeDelta({5, 5}); }, true},
        LayoutChange{"ScreenResized",
                     [](Screen&, engine::test::TestEngine& e) {
                       // No UI object is touched, so the change can be noticed only through the
                       // screen size. Panel becomes 720 - 100 = 620 by 1280 - 200 = 1080.
                       e.GetEngine().GetPlatform().screen.width = 720;
                       e.GetEngine().GetPlatform().screen.height = 1280;
                     }},
        LayoutChange{"CanvasSwitchedToWorld",
                     [](Screen& s, auto&) {
                       // The canvas stops taking its size from the screen, and Panel, stretched
                       // inside it, changes with it.
                       s.canvasRect->GetSceneObject().GetComponent<ui::Canvas>()->renderMode = ui::RenderMode::World;
                     }},
        LayoutChange{"ScaledByANewScaler",
                     [](Screen& s, auto&) {
                       // 540 x 960 against 1080 x 1920 gives a factor of 2, so the canvas shrinks
                       // to 540 x 960 units and Panel to 440 x 760.
                       s.canvasRect->GetSceneObject().AddComponent<ui::CanvasScaler>().referenceResolution = {540, 960};
                     }}),
    [](const ::testing::TestParamInfo<LayoutChange>& param) { return std::string(param.param.name); });

// The screen under a plain object that moves: its canvas's placement is dropped without a UI
// change, and what the canvas reads changes meanwhile.
struct DroppedCanvasCase {
  const char* name;
  // Something reads a rectangle before the next pass.
  bool readBeforePass = false;
};
void PrintTo(const DroppedCanvasCase& c, std::ostream* os) { *os << c.name; }

class LayoutSkipDroppedCanvasTest : public ::testing::TestWithParam<DroppedCanvasCase> {};

TEST_P(LayoutSkipDroppedCanvasTest, AResizeWhileTheCanvasIsDroppedIsLaidOut) {
  const auto resize = [](engine::test::TestEngine& e) {
    e.GetEngine().GetPlatform().screen.width = 720;
    e.GetEngine().GetPlatform().screen.height = 1280;
  };
  std::string fresh;
  {
    engine::test::TestEngine engine;
    Ref<SceneObject> mover = SceneObject::Create("Mover");
    Screen screen;
    screen.canvasRect->SetParent(mover->GetTransform(), false);
    mover->GetTransform().SetPosition({2, 0, 0});
    // Moved and resized before any frame has run, so this screen has no earlier layout to skip by;
    // its text is the reference for the run below.
    resize(engine);
    engine.Step(2);
    fresh = screen.Read();
  }
  engine::test::TestEngine engine;
  Ref<SceneObject> mover = SceneObject::Create("Mover");
  Screen screen;
  screen.canvasRect->SetParent(mover->GetTransform(), false);
  // Here the screen settles first, so the move and the resize meet a layout that idle frames would
  // skip.
  engine.Step(3);
  const std::string settled = screen.Read();
  const std::int64_t passes = PassesRun();
  mover->GetTransform().SetPosition({2, 0, 0});
  resize(engine);
  // Reading a position places the canvas again, already at the new size, before any pass runs. A
  // pass that only asked whether the canvas is up to date would then find nothing to do, yet the
  // resize must still be laid out.
  if (GetParam().readBeforePass) (void)screen.list->Position();
  engine.Step(2);
  EXPECT_GT(PassesRun(), passes);
  EXPECT_NE(screen.Read(), settled);
  // Having changed is not enough; the result has to be the one a newly built screen gives.
  EXPECT_EQ(screen.Read(), fresh);
}

INSTANTIATE_TEST_SUITE_P(Reads, LayoutSkipDroppedCanvasTest,
                         ::testing::Values(DroppedCanvasCase{"NothingReads"},
                                           DroppedCanvasCase{"ReadBeforeThePass", true}),
                         [](const ::testing::TestParamInfo<DroppedCanvasCase>& p) { return std::string(p.param.name); });

// Writing a rotation again gives the rotation already there: no change, the screen stays
// settled; a new one is laid out.
TEST(LayoutSkipRotation, TheSameRotationWrittenAgainKeepsTheScreenSettled) {
  engine::test::TestEngine engine;
  Screen screen;
  const auto write = [&screen] {
    // One write is in local terms and the other in world terms. The world one has to be turned
    // into a local rotation through the parents, where rounding could make an equal input look
    // like a new value.
    screen.items[1]->SetLocalEulerAngles({0, 0, 30});
    screen.items[2]->SetRotation(engine::Quaternion::Euler({0, 0, 45}));
  };
  write();
  engine.Step(3);
  const std::string settled = screen.Read();
  // Taken after the screen has settled, so a later rise can come only from the writes below.
  const std::uint64_t version = engine::Transform::UiPlacementVersion();
  const std::int64_t passes = PassesRun();
  const engine::Quaternion local = screen.items[2]->LocalRotation();
  write();
  // The comparison is exact, because a rotation that drifted a little with each write would count
  // as a change and start the layout again.
  EXPECT_EQ(screen.items[2]->LocalRotation(), local);
  EXPECT_EQ(engine::Transform::UiPlacementVersion(), version);
  engine.Step(2);
  EXPECT_EQ(PassesRun(), passes);
  EXPECT_EQ(screen.Read(), settled);
  screen.items[2]->SetRotation(engine::Quaternion::Euler({0, 0, 60}));
  // The version rises with the write itself, before any frame is stepped.
  EXPECT_GT(engine::Transform::UiPlacementVersion(), version);
  EXPECT_NEAR(screen.items[2]->Rotation().EulerAngles().z, 60.0f, 1e-3f);
  engine.Step(1);
  EXPECT_GT(PassesRun(), passes);
}

}  // namespace
}  // namespace enginetest
