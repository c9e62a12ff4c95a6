// UI raycasts: what is hit, in which order, and what hides or clips elements from the pointer.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

using Names = std::vector<std::string>;

// Builds small trees of raycast targets and checks the names hit at a point, topmost first.
// Positions are screen pixels from the lower-left corner, so most expectations can be worked out
// from a box's corner and size. The tests begin with order inside a canvas and between canvases,
// go on to what removes an element from the results, and end with the pointer-over-UI query.
// Direct raycasts see changes at once, while that query depends on the pointers reported in the
// last frame, so its tests must step the engine first.
class UiRaycastTest : public UiTest {};

TEST_F(UiRaycastTest, LaterSiblingsAndChildrenComeFirst) {
  ui::RectTransform& back = Target("Back", {0, 0}, {500, 500});
  Target("BackChild", {50, 50}, {100, 100}, &back);
  Target("Front", {100, 100}, {300, 300});
  Target("Away", {700, 700}, {100, 100});

  // The point lies in all three boxes. Front comes first as the later sibling, and BackChild comes
  // before the parent it is drawn over.
  EXPECT_EQ(Hits({120, 120}), (Names{"Front", "BackChild", "Back"}));
  EXPECT_EQ(Hits({60, 60}), (Names{"BackChild", "Back"}));
  EXPECT_EQ(Hits({450, 450}), (Names{"Back"}));
  EXPECT_EQ(Hits({900, 900}), Names{});
  // Moving the back panel to the end of its siblings draws it (and its child) on top.
  back.SetAsLastSibling();
  // The order changes for the whole subtree, so the child now also beats Front, which it lost to
  // before.
  EXPECT_EQ(Hits({120, 120}), (Names{"BackChild", "Back", "Front"}));
}

TEST_F(UiRaycastTest, CanvasesOrderBySortingOrderThenHierarchy) {
  ui::RectTransform& second = MakeRect("Second");
  ui::Canvas& secondCanvas = second.GetSceneObject().AddComponent<ui::Canvas>();
  Target("InFirst", {0, 0}, {200, 200});
  Target("InSecond", {0, 0}, {200, 200}, &second);

  // Same order: the canvas later in the hierarchy is drawn on top.
  EXPECT_EQ(Hits({10, 10}), (Names{"InSecond", "InFirst"}));
  // The sorting order outweighs the place in the hierarchy and is read at the next raycast, with
  // no frame in between.
  canvas->sortingOrder = 5;
  EXPECT_EQ(Hits({10, 10}), (Names{"InFirst", "InSecond"}));
  secondCanvas.sortingOrder = 6;
  EXPECT_EQ(Hits({10, 10}), (Names{"InSecond", "InFirst"}));
}

TEST_F(UiRaycastTest, OverlayCanvasesLieOverCameraCanvases) {
  Ref<SceneObject> cameraObject = SceneObject::Create("Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  FakeCamera& camera = cameraObject->AddComponent<FakeCamera>();
  camera.SetPerspective(60, {1080, 1920});
  // Makes a root canvas shown through the camera at the given distance, with one box around the
  // screen point used below. The box name carries the canvas name, as the checks compare box
  // names.
  const auto cameraCanvas = [&](const char* name, float distance, int order) -> ui::RectTransform& {
    ui::RectTransform& root = MakeRect(name);
    ui::Canvas& c = root.GetSceneObject().AddComponent<ui::Canvas>();
    c.renderMode = ui::RenderMode::Camera;
    c.worldCamera = Ref<ui::ICanvasCamera>(&camera);
    c.planeDistance = distance;
    c.sortingOrder = order;
    return Target(std::string("In") + name, {500, 900}, {100, 100}, &root);
  };
  cameraCanvas("Far", 200, 0);
  cameraCanvas("Near", 50, 0);
  // Below the 0 of both camera canvases, so the overlay can come first only because of its render
  // mode.
  canvas->sortingOrder = -10;
  Target("InOverlay", {500, 900}, {100, 100});

  EXPECT_EQ(Hits({550, 950}), (Names{"InOverlay", "InNear", "InFar"}));
  // Hits returns names only, so the raycast is repeated to read distances. They run from the
  // camera, which stands at z -10, and so match the plane distances 50 and 200.
  const auto hits = eventSystem->RaycastAll({550, 950});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[1].distance, 50, 1e-2f);
  EXPECT_NEAR(hits[2].distance, 200, 1e-2f);
}

// One way of changing the panel and button before the raycast, with the names that should still be
// hit.
struct BlockCase {
  const char* name;
  std::function<void(ui::RectTransform& panel, ui::RectTransform& button)> setup;
  Names expected;  // at the button's centre
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// UiTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RaycastBlockTest : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(RaycastBlockTest, HiddenClippedAndPassiveElementsAreNotHit) {
  ui::RectTransform& panel = Target("Panel", {0, 0}, {400, 400});
  // The button covers 300 to 500 and the panel 0 to 400 on both axes, so (350, 350) lies in both,
  // and each case shows which of them drops out.
  ui::RectTransform& button = Target("Button", {300, 300}, {200, 200}, &panel);  // sticks out of the panel
  GetParam().setup(panel, button);
  EXPECT_EQ(Hits({350, 350}), GetParam().expected);
}

// A free function keeps the generic lambdas below short: a member template called on their auto
// parameters needs the extra template keyword, as the GetComponent calls show.
template <class T>
T& Add(ui::RectTransform& r) {
  return r.GetSceneObject().AddComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Blocking, RaycastBlockTest,
    ::testing::Values(
        BlockCase{"Plain", [](auto&, auto&) {}, {"Button", "Panel"}},
        BlockCase{
            "GroupNotBlocking", [](auto& panel, auto&) { Add<ui::CanvasGroup>(panel).blocksRaycasts = false; }, {}},
        BlockCase{"GroupNotBlockingButChildIgnoresParents",
                  [](auto& panel, auto& button) {
                    // This alone would remove the button as well, since a group also governs the
                    // objects below it.
                    Add<ui::CanvasGroup>(panel).blocksRaycasts = false;
                    // Cuts the button off from the panel's group, so it is hit again while the
                    // panel stays passive.
                    Add<ui::CanvasGroup>(button).ignoreParentGroups = true;
                  },
                  {"Button"}},
        BlockCase{"DisabledGroupCountsForNothing",
                  [](auto& panel, auto&) {
                    auto& g = Add<ui::CanvasGroup>(panel);
                    g.blocksRaycasts = false;
                    // Once disabled, the group's blocksRaycasts = false no longer has an effect.
                    g.SetEnabled(false);
                  },
                  {"Button", "Panel"}},
        BlockCase{"TransparentGroupStillBlocks",
                  [](auto& panel, auto&) { Add<ui::CanvasGroup>(panel).alpha = 0; },
                  {"Button", "Panel"}},
        BlockCase{
            "NotARaycastTarget",
            [](auto&, auto& button) { button.GetSceneObject().template GetComponent<Box>()->raycastTarget = false; },
            {"Panel"}},
        BlockCase{"DisabledGraphic",
                  [](auto&, auto& button) { button.GetSceneObject().template GetComponent<Box>()->SetEnabled(false); },
                  {"Panel"}},
        BlockCase{"InactiveObject", [](auto&, auto& button) { button.GetSceneObject().SetActive(false); }, {"Panel"}},
        BlockCase{"DisabledCanvas",
                  [](auto& panel, auto&) {
                    // The lambda cannot reach the fixture, so it climbs from the panel to its
                    // parent, the fixture's canvas. Without that canvas neither element is hit.
                    panel.GetSceneObject()
                        .GetTransform()
                        .Parent()
                        ->GetSceneObject()
                        .template GetComponent<ui::Canvas>()
                        ->SetEnabled(false);
                  },
                  {}},
        BlockCase{
            "DisabledNestedCanvas", [](auto&, auto& button) { Add<ui::Canvas>(button).SetEnabled(false); }, {"Panel"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiRaycastTest, RectMaskClipsWhatSticksOut) {
  ui::RectTransform& view = Target("Viewport", {0, 0}, {400, 400});
  view.GetSceneObject().AddComponent<ui::RectMask>();
  Target("Item", {300, 300}, {200, 200}, &view);
  EXPECT_EQ(Hits({350, 350}), (Names{"Item", "Viewport"}));
  EXPECT_EQ(Hits({450, 450}), Names{});  // inside the item, outside the mask
  // Only the clipping ends: the point is inside the item again but still outside the viewport's
  // own box, which stops at 400.
  view.GetSceneObject().GetComponent<ui::RectMask>()->SetEnabled(false);
  EXPECT_EQ(Hits({450, 450}), (Names{"Item"}));
}

TEST_F(UiRaycastTest, ResultsCarryTheHitPointAndTheGraphic) {
  ui::RectTransform& panel = Target("Panel", {100, 200}, {300, 300});
  const auto hits = eventSystem->RaycastAll({150, 250});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.Get(), &panel.GetSceneObject());
  EXPECT_EQ(hits[0].graphic.Get(), panel.GetSceneObject().GetComponent<Box>().Get());
  // On an overlay canvas the world position equals the screen pixels, with z 0.
  ExpectVec(hits[0].worldPosition, {150, 250, 0});
  ExpectVec(hits[0].screenPosition, {150, 250});
  std::vector<ui::RaycastResult> into;
  ui::PointerEvent at;
  at.position = {150, 250};
  // This overload takes the point from the event's position and fills the caller's vector.
  eventSystem->RaycastAll(at, into);
  EXPECT_EQ(into.size(), 1u);
}

// Reads the event system in its Update, as game code does.
class OverUiReader : public engine::Behaviour {
 public:
  std::vector<bool> seen;

 protected:
  // Adds one entry per frame, so the index in seen is the frame number. An event system must be
  // current whenever this runs.
  void Update() override { seen.push_back(ui::EventSystem::Current()->IsPointerOverUI(0)); }
};

TEST_F(UiRaycastTest, UpdateSeesThePointersOfTheSameFrame) {
  Target("Panel", {0, 0}, {200, 200});
  auto& reader = SceneObject::Create("Reader")->AddComponent<OverUiReader>();
  // A frame without pointers gives the leading false; the next two have the touch on the panel and
  // then off it.
  engine.Step();
  pointers.Down(0, {50, 50});
  engine.Step();
  pointers.Move(0, {500, 500});
  engine.Step();
  EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false}));
}

TEST_F(UiRaycastTest, PointerOverUiFollowsThisFramesPointers) {
  Target("Panel", {0, 0}, {200, 200});
  EXPECT_FALSE(eventSystem->IsPointerOverUI());
  pointers.Hover({100, 100});
  engine.Step();
  EXPECT_TRUE(eventSystem->IsPointerOverUI());
  EXPECT_TRUE(eventSystem->IsPointerOverUI(-1));
  EXPECT_FALSE(eventSystem->IsPointerOverUI(0));
  // From here two pointers are reported, the mouse (-1) off the panel and touch 0 on it, and each
  // id must get its own answer.
  pointers.Hover({500, 500});
  pointers.Down(0, {50, 50});
  engine.Step();
  EXPECT_FALSE(eventSystem->IsPointerOverUI(-1));
  EXPECT_TRUE(eventSystem->IsPointerOverUI(0));
  pointers.Up(0);
  engine.Step();  // the release frame still counts
  EXPECT_TRUE(eventSystem->IsPointerOverUI(0));
  // The script drops a touch once its release has been reported, so this frame has no pointer 0.
  engine.Step();
  EXPECT_FALSE(eventSystem->IsPointerOverUI(0));

  // Without an event system nothing is over UI.
  eventSystem->SetEnabled(false);
  EXPECT_FALSE(ui::EventSystem::Current());
}

}  // namespace
}  // namespace enginetest
