// Cached world matrices and rectangles: after a change anywhere above, a descendant reads what a
// tree built with the change from the start reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "UiFixture.h"

namespace enginetest {
namespace {

// Nine significant digits are enough to tell any two different finite floats apart, so comparing
// these strings compares the values exactly, with no tolerance that could hide a slightly stale
// matrix.
std::string Text(const engine::Matrix4x4& m) {
  std::string s;
  char buffer[32];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      std::snprintf(buffer, sizeof buffer, "%.9g ", m.m(r, c));
      s += buffer;
    }
  return s;
}
std::string Text(const Vector3& v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
  return buffer;
}
std::string Text(const engine::Rect& r) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "[%.9g %.9g %.9g %.9g]", r.x, r.y, r.width, r.height);
  return buffer;
}

// A camera-mode canvas with a scaler: Root > Panel > Card > Icon, and Dock beside Panel; a plain
// chain Pivot > Arm > Hand, and OtherPivot beside it.
struct Tree {
  // Creates scene objects, so a test engine must be alive first; the tests declare the engine
  // before the tree.
  Tree() {
    auto camObject = SceneObject::Create("Camera");
    camObject->GetTransform().SetLocalPosition({0, 0, -10});
    camera = &camObject->AddComponent<FakeCamera>();
    camera->SetPerspective(60, {900, 1920});
    root = &MakeRect("Root");
    canvas = &root->GetSceneObject().AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::Camera;
    canvas->worldCamera = Ref<ui::ICanvasCamera>(camera);
    scaler = &root->GetSceneObject().AddComponent<ui::CanvasScaler>();
    // Starts halfway so that ScalerMatchChanged, which sets 1, really changes the scale.
    scaler->match = 0.5f;
    panel = &MakeRect("Panel", root);
    // The anchors stretch Panel with Root, so a change of the canvas size reaches everything
    // below. For a Root 1000 wide, Panel is 0.8 x 1000 - 20 = 780.
    panel->SetAnchorMin({0.1f, 0.2f});
    panel->SetAnchorMax({0.9f, 0.6f});
    panel->SetSizeDelta({-20, 0});
    card = &MakeRect("Card", panel);
    // Card spans the left half of Panel at a fixed height of 170, hanging from the top edge. Its
    // width depends on Panel's: 780 gives 390.
    card->SetAnchorMin({0, 1});
    card->SetAnchorMax({0.5f, 1});
    card->SetPivot({0, 1});
    card->SetSizeDelta({0, 170});
    card->SetAnchoredPosition({12, -8});
    icon = &MakeRect("Icon", card);
    icon->SetSizeDelta({60, 40});
    // The tilt fills the off-diagonal matrix entries, so the comparison covers more than offset
    // and scale.
    icon->SetLocalEulerAngles({0, 0, 15});
    dock = &MakeRect("Dock", root);
    dock->SetAnchoredPosition({-200, 300});
    // The scale differs from Card's, so reparenting Icon here gives different results when keeping
    // the world placement and when keeping the local one.
    dock->SetLocalScale({1.5f, 1.5f, 1});

    // The same questions for ordinary transforms, with no rectangle or canvas involved.
    pivot = &SceneObject::Create("Pivot")->GetTransform();
    pivot->SetPosition({3, 1, 2});
    arm = &SceneObject::Create("Arm", Ref<engine::Transform>(pivot))->GetTransform();
    arm->SetLocalPosition({0, 2, 0});
    arm->SetLocalEulerAngles({0, 30, 0});
    hand = &SceneObject::Create("Hand", Ref<engine::Transform>(arm))->GetTransform();
    // The offset from Arm matters: without it, turning Arm would leave Hand's position unchanged.
    hand->SetLocalPosition({1, 0, 0.5f});
    otherPivot = &SceneObject::Create("OtherPivot")->GetTransform();
    otherPivot->SetPosition({-4, 0, 1});
    otherPivot->SetLocalEulerAngles({10, 0, 0});
  }

  // Everything a reader sees of Icon and Hand.
  std::string Read() const {
    std::string s = "icon world " + Text(icon->LocalToWorldMatrix()) + "\nicon rect " + Text(icon->GetRect()) +
                    "\nicon position " + Text(icon->Position()) + "\ncard rect " + Text(card->GetRect()) +
                    "\nicon corners";
    for (const Vector3& c : icon->WorldCorners()) s += " " + Text(c);
    s += "\nicon local " + Text(icon->LocalPosition()) + "\nicon inverse " + Text(icon->WorldToLocalMatrix());
    s += "\nhand world " + Text(hand->LocalToWorldMatrix()) + "\nhand position " + Text(hand->Position()) +
         "\nhand rotation " + Text(hand->Rotation() * Vector3::Forward()) + "\nhand local point " +
         Text(hand->InverseTransformPoint({1, 2, 3}));
    return s;
  }

  // Plain pointers into the scene, which the tree does not own; they are good only while the
  // engine and the objects live.
  FakeCamera* camera = nullptr;
  ui::Canvas* canvas = nullptr;
  ui::CanvasScaler* scaler = nullptr;
  ui::RectTransform* root = nullptr;
  ui::RectTransform* panel = nullptr;
  ui::RectTransform* card = nullptr;
  ui::RectTransform* icon = nullptr;
  ui::RectTransform* dock = nullptr;
  engine::Transform* pivot = nullptr;
  engine::Transform* arm = nullptr;
  engine::Transform* hand = nullptr;
  engine::Transform* otherPivot = nullptr;
};

struct ChangeCase {
  const char* name;
  // The engine is passed for the cases that resize the screen; the others ignore it.
  std::function<void(Tree&, engine::test::TestEngine&)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Holds no engine, because the test needs two in turn.
class PlacementCacheTest : public ::testing::TestWithParam<ChangeCase> {};

// Applies one change to two trees: the first has been read throughout, the second has had only its
// root placed. If the change fails to refresh something cached further down, the two readings
// differ.
TEST_P(PlacementCacheTest, DescendantsReadWhatAFreshTreeReads) {
  const ChangeCase& c = GetParam();
  std::string changed;
  {
    // The inner scope ends the first tree and engine before the second pair is built, so only the
    // text in `changed` is carried over.
    engine::test::TestEngine engine;
    Tree tree;
    engine.Step(1);
    const std::string before = tree.Read();
    // A second read must repeat the first exactly; otherwise a difference later on could come from
    // reading and not from the change.
    ASSERT_EQ(before, tree.Read()) << "reads change nothing";
    c.change(tree, engine);
    changed = tree.Read();
    // Guards against an empty case: a change that reaches neither Icon nor Hand would pass the
    // final comparison without testing anything.
    EXPECT_NE(changed, before) << "the case changes what Icon or Hand read";
  }
  engine::test::TestEngine engine;
  Tree tree;
  // A canvas that stops placing its rectangle leaves it where it last placed it: place it once.
  (void)tree.root->LocalPosition();
  // Made before Icon or Hand has been read here, unless the case itself reads them, so their
  // values are worked out with the change already in place.
  c.change(tree, engine);
  EXPECT_EQ(changed, tree.Read());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlacementCacheTest,
    ::testing::Values(
        ChangeCase{"GrandparentAnchoredPositionMoved", [](Tree& tree, auto&) { tree.panel->SetAnchoredPosition({30, -40}); }},
        ChangeCase{"GrandparentResized", [](Tree& tree, auto&) { tree.panel->SetSizeDelta({100, 50}); }},
        ChangeCase{"GrandparentAnchorsChanged", [](Tree& tree, auto&) { tree.panel->SetAnchorMax({1, 0.8f}); }},
        ChangeCase{"GrandparentPivotChanged", [](Tree& tree, auto&) { tree.panel->SetPivot({0, 0}); }},
        ChangeCase{"GrandparentRotated", [](Tree& tree, auto&) { tree.panel->SetLocalEulerAngles({0, 20, 5}); }},
        ChangeCase{"ParentScaled", [](Tree& tree, auto&) { tree.card->SetLocalScale({2, 0.5f, 1}); }},
        ChangeCase{"ParentSizeKeptByAnchors",
                   [](Tree& tree, auto&) { tree.card->SetSizeKeepingAnchors(ui::RectTransform::Axis::Vertical, 90); }},
        ChangeCase{"ParentMovedThroughWorldPosition",
                   [](Tree& tree, auto&) { tree.card->SetPosition(tree.card->Position() + Vector3{0.5f, 0.25f, 0}); }},
        ChangeCase{"ReparentedKeepingWorld", [](Tree& tree, auto&) { tree.icon->SetParent(*tree.dock); }},
        ChangeCase{"ReparentedKeepingLocal", [](Tree& tree, auto&) { tree.icon->SetParent(*tree.dock, false); }},
        ChangeCase{"ParentReparented",
                   [](Tree& tree, auto&) {
                     // Moves a middle node in each chain or its end: Icon must follow Card to a
                     // new grandparent, while Hand itself gets a new parent.
                     tree.card->SetParent(*tree.dock, false);
                     tree.hand->SetParent(*tree.otherPivot, false);
                   }},
        ChangeCase{"ActivatedAgainAfterAMove",
                   [](Tree& tree, auto&) {
                     // The move happens while the branch is inactive, so it must not be lost when
                     // the branch comes back.
                     tree.panel->GetSceneObject().SetActive(false);
                     tree.panel->SetAnchoredPosition({5, 5});
                     tree.panel->GetSceneObject().SetActive(true);
                   }},
        ChangeCase{"CameraMoved",
                   [](Tree& tree, auto&) { tree.camera->GetTransform().SetLocalPosition({1, 2, -12}); }},
        ChangeCase{"CameraProjectionChanged",
                   [](Tree& tree, auto&) { tree.camera->SetOrthographic(5, {720, 1280}); }},
        ChangeCase{"PlaneDistanceChanged", [](Tree& tree, auto&) { tree.canvas->planeDistance = 40; }},
        ChangeCase{"ScalerFactorChanged", [](Tree& tree, auto&) { tree.scaler->referenceResolution = {720, 1280}; }},
        ChangeCase{"ScalerMatchChanged", [](Tree& tree, auto&) { tree.scaler->match = 1; }},
        ChangeCase{"ScalerDisabled", [](Tree& tree, auto&) { tree.scaler->SetEnabled(false); }},
        ChangeCase{"CanvasDisabled", [](Tree& tree, auto&) { tree.canvas->SetEnabled(false); }},
        ChangeCase{"CanvasDestroyed", [](Tree& tree, auto&) { engine::DestroyImmediate(*tree.canvas); }},
        ChangeCase{"SwitchedToOverlayOnAResizedScreen",
                   [](Tree& tree, engine::test::TestEngine& e) {
                     // Both the mode and the screen size change before the next read, so a
                     // rectangle kept from camera mode would be wrong in mode and in size.
                     tree.canvas->renderMode = ui::RenderMode::Overlay;
                     e.GetEngine().GetPlatform().screen.width = 720;
                     e.GetEngine().GetPlatform().screen.height = 1280;
                   }},
        ChangeCase{"SwitchedToWorld", [](Tree& tree, auto&) { tree.canvas->renderMode = ui::RenderMode::World; }},
        ChangeCase{"PlacedAsWorldThenOverlayOnAResizedScreen",
                   [](Tree& tree, engine::test::TestEngine& e) {
                     // The reads between the steps make Icon's placement current in world mode,
                     // before and after the screen and scaler change. The final switch must then
                     // replace values that were up to date a moment ago.
                     tree.canvas->renderMode = ui::RenderMode::World;
                     (void)tree.icon->Position();
                     e.GetEngine().GetPlatform().screen.width = 720;
                     tree.scaler->match = 1;
                     (void)tree.icon->Position();
                     tree.canvas->renderMode = ui::RenderMode::Overlay;
                   }},
        ChangeCase{"PlainGrandparentMoved", [](Tree& tree, auto&) { tree.pivot->SetPosition({-1, 5, 0}); }},
        ChangeCase{"PlainParentRotated", [](Tree& tree, auto&) { tree.arm->Rotate({0, 0, 45}, engine::Space::World); }},
        ChangeCase{"PlainGrandparentScaled", [](Tree& tree, auto&) { tree.pivot->SetLocalScale({2, 2, 3}); }},
        ChangeCase{"PlainReparentedKeepingWorld", [](Tree& tree, auto&) { tree.hand->SetParent(*tree.otherPivot); }},
        ChangeCase{"PlainParentLooksAt", [](Tree& tree, auto&) { tree.arm->LookAt(Vector3{5, 5, 5}); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

// A clone and a prefab write rectangle fields without the setters; their children still follow.
TEST(PlacementCacheCopies, ACloneOfAMovedTreeReadsItsOwnRectangles) {
  engine::test::TestEngine engine;
  ui::RectTransform& canvasRect = MakeRect("Canvas");
  canvasRect.GetSceneObject().AddComponent<ui::Canvas>();
  ui::RectTransform& panel = MakeRect("Panel", &canvasRect);
  ui::RectTransform& child = MakeRect("Child", &panel);
  // Anchored to all four edges with no extra size, Child always equals its panel, which makes its
  // size a direct sign of which panel it follows.
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 1});
  child.SetSizeDelta({0, 0});
  panel.SetSizeDelta({300, 200});
  (void)child.WorldCorners();
  Ref<SceneObject> clone = engine::Instantiate(panel.GetSceneObject(), Ref<engine::Transform>(&canvasRect));
  ASSERT_TRUE(clone);
  // The cast relies on Child having been made as a rectangle. A failed search gives null, which
  // the cast keeps and the next line catches.
  auto* clonedChild = static_cast<ui::RectTransform*>(clone->GetTransform().Find("Child").Get());
  ASSERT_NE(clonedChild, nullptr);
  ExpectVec(clonedChild->Size(), {300, 200});
  // Only the original shrinks. Its child must follow to 50 x 60 while the cloned child stays at
  // 300 x 200, showing that the two trees share no state.
  panel.SetSizeDelta({50, 60});
  ExpectVec(child.Size(), {50, 60});
  ExpectVec(clonedChild->Size(), {300, 200});
}

}  // namespace
}  // namespace enginetest
