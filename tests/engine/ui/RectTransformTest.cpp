// UI rectangles: size and local position from anchors, pivot and the parent's rectangle; the
// anchored position follows writes of the local or world position; clones keep the rectangle.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

// The expected values follow three sums. Size is the parent size times (anchorMax - anchorMin),
// plus sizeDelta. The local position is the point that pivot picks between the two anchors,
// measured in the parent's rectangle, plus anchoredPosition. The rectangle's minimum is -pivot
// times size.
struct AnchorCase {
  const char* name;
  // The cases fill these by designated initializers, which must follow the declaration order, so
  // moving a field here means reordering every case.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector2 size;     // expected
  Vector2 localXY;  // expected local position (parent 400 x 200, pivot 0.5)
  // Measured from the child's own pivot: a 60 x 40 rectangle with pivot (1, 0) starts at (-60, 0).
  Vector2 rectMin;  // expected local rectangle minimum corner
};
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class AnchorLayoutTest : public ::testing::TestWithParam<AnchorCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so every case gets its own engine and no
  // rectangles left from an earlier one.
  engine::test::TestEngine engine;
};

// Worked for TopLeftCornerPivot: the anchor (0, 1) is the parent's upper-left corner at (-200,
// 100), and adding (10, -20) gives the local position (-190, 80). With pivot (0, 1) and size 50 x
// 30 the rectangle hangs below that point, from (0, -30).
TEST_P(AnchorLayoutTest, SizeAndPlacementFollowTheParentRectangle) {
  const AnchorCase& c = GetParam();
  ui::RectTransform& parent = MakeRect("Parent");
  parent.SetSizeDelta({400, 200});
  ui::RectTransform& child = MakeRect("Child", &parent);
  child.SetAnchorMin(c.anchorMin);
  child.SetAnchorMax(c.anchorMax);
  child.SetPivot(c.pivot);
  child.SetAnchoredPosition(c.anchoredPosition);
  child.SetSizeDelta(c.sizeDelta);

  // In StretchedWithInset the anchors span the whole parent, so a negative sizeDelta works as a
  // margin: 400 - 20 = 380 and 200 - 40 = 160.
  ExpectVec(child.Size(), c.size);
  ExpectVec(Vector2(child.LocalPosition()), c.localXY);
  ExpectVec(child.GetRect().Position(), c.rectMin);
  // The world corners are the local rectangle moved by the placement.
  const auto corners = child.WorldCorners();
  // The parent has no parent of its own, stays at the origin and is neither turned nor scaled, so
  // the child's local coordinates are world coordinates too. Index 0 is the minimum corner and
  // index 2 the one diagonally opposite: (-190, 50) and (-140, 80) for TopLeftCornerPivot.
  ExpectVec(corners[0], {c.localXY.x + c.rectMin.x, c.localXY.y + c.rectMin.y, 0});
  ExpectVec(corners[2], {c.localXY.x + c.rectMin.x + c.size.x, c.localXY.y + c.rectMin.y + c.size.y, 0});
}

// The cases go from anchors in one point, where sizeDelta is the whole size, to anchors that
// spread on one or both axes. StretchWithOffPivot has a pivot of 0, which picks anchorMin: -200 +
// 0.25 * 400 = -100.
INSTANTIATE_TEST_SUITE_P(Anchors, AnchorLayoutTest,
                         ::testing::Values(AnchorCase{.name = "CentredPoint",
                                                      .anchorMin = {0.5f, 0.5f},
                                                      .anchorMax = {0.5f, 0.5f},
                                                      .pivot = {0.5f, 0.5f},
                                                      .anchoredPosition = {0, 0},
                                                      .sizeDelta = {100, 50},
                                                      .size = {100, 50},
                                                      .localXY = {0, 0},
                                                      .rectMin = {-50, -25}},
                                           AnchorCase{.name = "Stretched",
                                                      .anchorMin = {0, 0},
                                                      .anchorMax = {1, 1},
                                                      .pivot = {0.5f, 0.5f},
                                                      .anchoredPosition = {0, 0},
                                                      .sizeDelta = {0, 0},
                                                      .size = {400, 200},
                                                      .localXY = {0, 0},
                                                      .rectMin = {-200, -100}},
                                           AnchorCase{.name = "StretchedWithInset",
                                                      .anchorMin = {0, 0},
                                                      .anchorMax = {1, 1},
                                                      .pivot = {0.5f, 0.5f},
                                                      .anchoredPosition = {0, 0},
                                                      .sizeDelta = {-20, -40},
                                                      .size = {380, 160},
                                                      .localXY = {0, 0},
                                                      .rectMin = {-190, -80}},
                                           AnchorCase{.name = "TopLeftCornerPivot",
                                                      .anchorMin = {0, 1},
                                                      .anchorMax = {0, 1},
                                                      .pivot = {0, 1},
                                                      .anchoredPosition = {10, -20},
                                                      .sizeDelta = {50, 30},
                                                      .size = {50, 30},
                                                      .localXY = {-190, 80},
                                                      .rectMin = {0, -30}},
                                           AnchorCase{.name = "BottomRightPivotOffset",
                                                      .anchorMin = {1, 0},
                                                      .anchorMax = {1, 0},
                                                      .pivot = {1, 0},
                                                      .anchoredPosition = {-5, 5},
                                                      .sizeDelta = {60, 40},
                                                      .size = {60, 40},
                                                      .localXY = {195, -95},
                                                      .rectMin = {-60, 0}},
                                           AnchorCase{.name = "HorizontalStripAtTop",
                                                      .anchorMin = {0, 1},
                                                      .anchorMax = {1, 1},
                                                      .pivot = {0.5f, 1},
                                                      .anchoredPosition = {0, 0},
                                                      .sizeDelta = {0, 80},
                                                      .size = {400, 80},
                                                      .localXY = {0, 100},
                                                      .rectMin = {-200, -80}},
                                           AnchorCase{.name = "StretchWithOffPivot",
                                                      .anchorMin = {0.25f, 0},
                                                      .anchorMax = {0.75f, 1},
                                                      .pivot = {0, 0},
                                                      .anchoredPosition = {0, 0},
                                                      .sizeDelta = {0, 0},
                                                      .size = {200, 200},
                                                      .localXY = {-100, -100},
                                                      .rectMin = {0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

class RectTransformTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
};

// The third argument of Create decides which transform the object gets. The dynamic_cast looks at
// the real type behind the Transform reference, and the component lookup must find the same
// transform under its own type and under its base type.
TEST_F(RectTransformTest, UiObjectsGetARectTransformAndOthersAPlainOne) {
  Ref<SceneObject> ui = SceneObject::Create("Ui", {}, true);
  Ref<SceneObject> plain = SceneObject::Create("Plain");
  EXPECT_NE(dynamic_cast<ui::RectTransform*>(&ui->GetTransform()), nullptr);
  EXPECT_EQ(dynamic_cast<ui::RectTransform*>(&plain->GetTransform()), nullptr);
  EXPECT_TRUE(ui->GetComponent<ui::RectTransform>());
  EXPECT_TRUE(ui->GetComponent<engine::Transform>());
}

TEST_F(RectTransformTest, WritingTheLocalOrWorldPositionRewritesTheAnchoredPosition) {
  ui::RectTransform& parent = MakeRect("Parent");
  parent.SetSizeDelta({400, 200});
  // Moving the parent off the origin makes local and world positions differ, so mixing up the two
  // would show in the numbers below.
  parent.SetLocalPosition({1000, 500, 0});
  ui::RectTransform& child = MakeRect("Child", &parent);
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({0, 0});
  child.SetSizeDelta({10, 10});

  child.SetLocalPosition({-150, -60, 7});
  ExpectVec(child.AnchoredPosition(), {50, 40});  // the anchor sits at the parent's lower-left (-200, -100)
  // The anchored position has two components only, so z has to be kept apart from it and survive
  // the rewrite.
  EXPECT_FLOAT_EQ(child.LocalPosition().z, 7);

  // World (900, 450) is local (-100, -50) under a parent at (1000, 500). Measured from the anchor
  // at (-200, -100) that is (100, 50).
  child.SetPosition({900, 450, 0});
  ExpectVec(child.AnchoredPosition(), {100, 50});
  ExpectVec(child.Position(), {900, 450, 0});

  // The anchored position stays when the parent grows; the child moves with its anchor.
  parent.SetSizeDelta({600, 200});
  ExpectVec(child.AnchoredPosition(), {100, 50});
  // The parent grows about its centre pivot, so its left edge goes from -200 to -300 and the
  // child's x becomes -300 + 100 = -200. The height did not change, and neither does y.
  ExpectVec(Vector2(child.LocalPosition()), {-200, -50});
}

// Mid is the root less 100 on each axis, and Leaf is the left half of Mid, so a new root size has
// to pass through two levels to reach Leaf.
TEST_F(RectTransformTest, ParentSizeChangesReachNestedStretchedChildren) {
  ui::RectTransform& root = MakeRect("Root");
  root.SetSizeDelta({300, 300});
  ui::RectTransform& mid = MakeRect("Mid", &root);
  mid.SetAnchorMin({0, 0});
  mid.SetAnchorMax({1, 1});
  mid.SetSizeDelta({-100, -100});
  ui::RectTransform& leaf = MakeRect("Leaf", &mid);
  leaf.SetAnchorMin({0, 0});
  leaf.SetAnchorMax({0.5f, 1});
  leaf.SetSizeDelta({0, 0});
  // Mid is 200 x 200 here. Asking for the size before the root changes means that a value
  // remembered from this call would be caught below.
  ExpectVec(leaf.Size(), {100, 200});
  root.SetSizeDelta({500, 300});
  ExpectVec(mid.Size(), {400, 200});
  ExpectVec(leaf.Size(), {200, 200});
  // Mid is now 400 x 200 about the origin, and Leaf's lower-left corner is Mid's.
  ExpectVec(leaf.WorldCorners()[0], {-200, -100, 0});
}

// The anchors cover half the parent's width and all of its height, a share of 200 on both axes.
// The call stores only what is left over: 300 - 200 = 100 across and 50 - 200 = -150 down.
TEST_F(RectTransformTest, SetSizeKeepingAnchorsAbsorbsTheParentShare) {
  ui::RectTransform& parent = MakeRect("Parent");
  parent.SetSizeDelta({400, 200});
  ui::RectTransform& child = MakeRect("Child", &parent);
  child.SetAnchorMin({0.25f, 0});
  child.SetAnchorMax({0.75f, 1});
  child.SetSizeKeepingAnchors(ui::RectTransform::Axis::Horizontal, 300);
  child.SetSizeKeepingAnchors(ui::RectTransform::Axis::Vertical, 50);
  ExpectVec(child.SizeDelta(), {100, -150});
  ExpectVec(child.Size(), {300, 50});
}

// The child has no turn or scale of its own, so what its corners show comes from the parent. The
// scale is the same on all axes, so turning first or scaling first gives the same points.
TEST_F(RectTransformTest, ScaledAndRotatedParentsShapeTheWorldCorners) {
  ui::RectTransform& parent = MakeRect("Parent");
  parent.SetLocalScale({2, 2, 2});
  parent.SetLocalRotation(engine::Quaternion::AngleAxis(90, Vector3::Forward()));
  ui::RectTransform& child = MakeRect("Child", &parent);
  child.SetSizeDelta({10, 4});
  const auto corners = child.WorldCorners();
  // (-5, -2) turned a quarter counter-clockwise is (2, -5), then doubled.
  ExpectVec(corners[0], {4, -10, 0});
  // The opposite corner (5, 2) turns to (-2, 5) and doubles to (-4, 10). The index stays with the
  // local corner: after the turn, corner 0 is no longer the lower-left one in the world.
  ExpectVec(corners[2], {-4, 10, 0});
}

TEST_F(RectTransformTest, ClonesKeepTheRectangleAndTheirAnchoredPlacement) {
  ui::RectTransform& parent = MakeRect("Parent");
  parent.SetSizeDelta({400, 200});
  ui::RectTransform& original = MakeRect("Item", &parent);
  original.SetAnchorMin({0, 1});
  original.SetAnchorMax({1, 1});
  original.SetPivot({0.5f, 1});
  original.SetAnchoredPosition({0, -30});
  original.SetSizeDelta({-20, 60});

  // The clone is given the same parent as the original. Its stretched width depends on that
  // parent, so the size check at the end also shows that it was really placed there.
  Ref<SceneObject> clone = engine::Instantiate(original.GetSceneObject(), Ref<engine::Transform>(&parent));
  auto* copy = dynamic_cast<ui::RectTransform*>(&clone->GetTransform());
  // An assertion rather than an expectation, because the lines below dereference the pointer.
  ASSERT_NE(copy, nullptr);
  ExpectVec(copy->AnchorMin(), {0, 1});
  ExpectVec(copy->AnchorMax(), {1, 1});
  ExpectVec(copy->Pivot(), {0.5f, 1});
  ExpectVec(copy->AnchoredPosition(), {0, -30});
  ExpectVec(copy->SizeDelta(), {-20, 60});
  // The width is the parent's 400 less 20. The vertical anchors coincide, so the height is the
  // size delta alone.
  ExpectVec(copy->Size(), {380, 60});
}

// A lies at the origin and B at x = 300. The second argument of SetParent chooses what is kept:
// the world place when true, the anchored position when false.
TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPosition) {
  ui::RectTransform& a = MakeRect("A");
  a.SetSizeDelta({200, 200});
  ui::RectTransform& b = MakeRect("B");
  b.SetSizeDelta({100, 100});
  b.SetLocalPosition({300, 0, 0});
  ui::RectTransform& child = MakeRect("Child", &a);
  child.SetAnchoredPosition({10, 20});

  // The world place stays (10, 20), so the anchored position is worked out anew against B: 10 -
  // 300 = -290.
  child.SetParent(b, true);
  ExpectVec(child.Position(), {10, 20, 0});
  ExpectVec(child.AnchoredPosition(), {-290, 20});

  // Now -290 is carried over unchanged and read against A, so the child does not return to x = 10
  // but lands at -290 in the world.
  child.SetParent(a, false);
  ExpectVec(child.AnchoredPosition(), {-290, 20});
  ExpectVec(child.Position(), {-290, 20, 0});
}

}  // namespace
}  // namespace enginetest
