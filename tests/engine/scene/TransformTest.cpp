// Transforms: world = parent world x TRS(local), parenting that keeps world or local placement,
// paths and sibling order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::test::TestEngine;

// Each axis is its own non-fatal check, so a failure shows which axis is off; the tolerance is
// absolute and absorbs the rounding of rotation products.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
 protected:
  // A null parent becomes an empty Ref, which creates a root. The reference outlives the temporary
  // Ref from Create, so tests rely on the engine keeping the object alive.
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return engine.Create(name, parent ? Ref<Transform>(parent) : Ref<Transform>())->GetTransform();
  }
  // A new fixture, and so a new engine, is built for each test, which keeps exact error counts
  // independent of other tests. The member does not hide the namespace engine, because lookup
  // before :: skips variables.
  TestEngine engine;
};

TEST_F(TransformTest, WorldPlacementComposesParentRotationScaleAndPosition) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({0, 0, 1});

  // +z turned 90 degrees about up is +x; scaled by 2; moved by the parent's position.
  ExpectNear(child.Position(), {12, 0, 0}, "position");
  ExpectNear(child.Forward(), {1, 0, 0}, "forward");
  ExpectNear(child.LossyScale(), {2, 2, 2}, "scale");
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0}, "inverse point");
  // A direction is only rotated, while a vector is also scaled, so the same +z comes out with
  // length 1 here and 2 on the next line; neither picks up the parent's position of 10.
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0}, "direction");
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0}, "vector");

  // Going back through the parent: (10,5,0) minus (10,0,0) is (0,5,0), the turn about up leaves
  // that unchanged, and dividing by the scale 2 gives (0,2.5,0).
  child.SetPosition({10, 5, 0});
  ExpectNear(child.LocalPosition(), {0, 2.5f, 0}, "local from world");
}

struct ParentCase {
  const char* name;
  bool keepWorld;
  Vector3 position;  // expected world position after the move
  Vector3 local;     // expected local position after the move
};
// gtest finds this overload by argument-dependent lookup and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }

// TransformTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SetParentTest : public TransformTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentTest, KeepsWorldOrLocalPlacement) {
  const ParentCase& c = GetParam();
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({5, 0, 0});
  parent.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  Transform& moved = Make("Moved");
  // Moved is still a root, so these local values are also the world placement that the keep-world
  // case must preserve.
  moved.SetLocalPosition({1, 2, 3});
  moved.SetLocalRotation(Quaternion::AngleAxis(30, Vector3::Right()));

  moved.SetParent(parent, c.keepWorld);
  EXPECT_EQ(moved.Parent().Get(), &parent);
  EXPECT_EQ(parent.ChildCount(), 1);
  ExpectNear(moved.Position(), c.position, "world");
  ExpectNear(moved.LocalPosition(), c.local, "local");
  // Keeping the local rotation puts the parent's 90 degrees on top of the 30, so comparing with
  // the plain 30 degree turn only holds in keep-world mode.
  if (c.keepWorld) {
    EXPECT_NEAR(Quaternion::Angle(moved.Rotation(), Quaternion::AngleAxis(30, Vector3::Right())), 0.f, 0.05f);
  }

  moved.SetParent(nullptr, c.keepWorld);
  EXPECT_FALSE(moved.Parent());
  EXPECT_EQ(parent.ChildCount(), 0);
  // Without a parent, local and world agree: keep-world leaves the object at (1,2,3), and
  // keep-local makes its local (1,2,3) the world position, away from (8,2,-1).
  ExpectNear(moved.Position(), c.keepWorld ? c.position : c.local, "back to root");
}

// The parent turns +x onto -z and +z onto +x: local (1,2,3) lies at (5,0,0) + (3,2,-1), and
// world (1,2,3) is local (-3,2,-4).
INSTANTIATE_TEST_SUITE_P(Modes, SetParentTest,
                         ::testing::Values(ParentCase{"KeepWorld", true, {1, 2, 3}, {-3, 2, -4}},
                                           ParentCase{"KeepLocal", false, {8, 2, -1}, {1, 2, 3}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(TransformTest, RefusesCyclesAndDeadParents) {
  Transform& a = Make("A");
  Transform& b = Make("B", &a);
  Transform& c = Make("C", &b);
  // C lies below A through B, so accepting it would close a loop. A refusal leaves the parent
  // empty and logs one error, as does the self-parenting that follows.
  a.SetParent(c);
  EXPECT_FALSE(a.Parent());
  a.SetParent(a);
  EXPECT_FALSE(a.Parent());
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error), 2);

  Ref<SceneObject> gone = engine.Create("Gone");
  Ref<Transform> goneTransform(&gone->GetTransform());
  engine::DestroyImmediate(*gone);
  // A Ref to a destroyed transform is not treated like a null parent, which detaches: the call is
  // refused and C stays under B.
  c.SetParent(goneTransform);
  EXPECT_EQ(c.Parent().Get(), &b);
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error), 3);
}

TEST_F(TransformTest, FindWalksRelativePathsThroughInactiveChildren) {
  Transform& root = Make("Root");
  Transform& a = Make("A", &root);
  Transform& b = Make("B", &a);
  // With a second B directly under Root, the name alone is ambiguous, so "A/B" has to be resolved
  // segment by segment to reach the right one.
  Make("B", &root);
  a.GetSceneObject().SetActive(false);

  EXPECT_EQ(root.Find("A/B").Get(), &b);
  EXPECT_EQ(root.Find("A").Get(), &a);
  EXPECT_FALSE(root.Find("A/C"));
  EXPECT_FALSE(root.Find(""));
  // Path starts with the root's own name, while the path given to Find is relative to the
  // transform it is called on and leaves that name out.
  EXPECT_EQ(b.Path(), "Root/A/B");
  EXPECT_TRUE(b.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(b));
  EXPECT_EQ(&b.Root(), &root);
  EXPECT_THROW(root.GetChild(2), std::out_of_range);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform& root = Make("Root");
  Transform& a = Make("A", &root);
  Transform& b = Make("B", &root);
  Transform& c = Make("C", &root);
  // The order goes from A, B, C to C, A, B, and moving A to the end then gives C, B, A, so the
  // indices stay without gaps.
  c.SetAsFirstSibling();
  EXPECT_EQ(&root.GetChild(0), &c);
  EXPECT_EQ(&root.GetChild(1), &a);
  a.SetAsLastSibling();
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_EQ(b.SiblingIndex(), 1);
}

// Every change inside a subtree moves the subtree's version of each transform above it (and
// the own version of the object it touches); a change elsewhere moves neither.
struct Tree {
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* other;  // a second root
};
struct SubtreeChange {
  const char* name;
  std::function<void(TestEngine&, Tree&)> change;
  // True adds the check that the leaf's own version moved. False adds no check, so the leaf is not
  // read after the change, which LeafDestroyed depends on.
  bool touchesLeafItself;
};
void PrintTo(const SubtreeChange& c, std::ostream* os) { *os << c.name; }

class SubtreeVersionTest : public ::testing::TestWithParam<SubtreeChange> {};

class Switch : public engine::Behaviour {};

TEST_P(SubtreeVersionTest, MovesOnlyAboveTheChange) {
  TestEngine engine;
  Tree t{};
  t.root = &engine.Create("Root")->GetTransform();
  t.mid = &engine.Create("Mid", Ref<Transform>(t.root))->GetTransform();
  t.leaf = &engine.Create("Leaf", Ref<Transform>(t.mid))->GetTransform();
  t.leaf->GetSceneObject().AddComponent<Switch>();
  // Gives the leaf a sibling behind it, so that SetAsLastSibling in LeafReordered really moves it,
  // from index 0 to 1.
  engine.Create("Sibling", Ref<Transform>(t.mid));
  t.other = &engine.Create("Other")->GetTransform();
  // Read only after the tree is built, since building it is itself a series of changes to the
  // hierarchy.
  const std::uint64_t root = t.root->SubtreeVersion(), mid = t.mid->SubtreeVersion(),
                      midOwn = t.mid->OwnVersion(), leafOwn = t.leaf->OwnVersion(),
                      other = t.other->SubtreeVersion();
  GetParam().change(engine, t);
  EXPECT_GT(t.root->SubtreeVersion(), root);
  EXPECT_GT(t.mid->SubtreeVersion(), mid);
  EXPECT_LE(t.root->SubtreeVersion(), Transform::HierarchyVersion());
  EXPECT_EQ(t.other->SubtreeVersion(), other) << "a change elsewhere";
  EXPECT_EQ(t.mid->OwnVersion(), midOwn) << "the change is below Mid";
  if (GetParam().touchesLeafItself) {
    EXPECT_GT(t.leaf->OwnVersion(), leafOwn);
    EXPECT_FALSE(t.leaf->PathUnchangedSince(leafOwn));
  }
  // Mid's subtree has changed, but neither Mid nor Root was itself touched, so the path still
  // counts as unchanged.
  EXPECT_TRUE(t.mid->PathUnchangedSince(midOwn));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SubtreeVersionTest,
    ::testing::Values(
        SubtreeChange{"ChildMade", [](TestEngine& e, Tree& tree) { e.Create("New", Ref<Transform>(tree.leaf)); }, false},
        SubtreeChange{"LeafDeactivated", [](TestEngine&, Tree& tree) { tree.leaf->GetSceneObject().SetActive(false); }, true},
        SubtreeChange{"ComponentAdded",
                      [](TestEngine&, Tree& tree) { tree.leaf->GetSceneObject().AddComponent<Switch>(); }, true},
        SubtreeChange{"ComponentDisabled",
                      [](TestEngine&, Tree& tree) { tree.leaf->GetSceneObject().GetComponent<Switch>()->SetEnabled(false); },
                      true},
        SubtreeChange{"ComponentDestroyed",
                      [](TestEngine&, Tree& tree) {
                        engine::DestroyImmediate(*tree.leaf->GetSceneObject().GetComponent<Switch>());
                      },
                      true},
        SubtreeChange{"LeafReordered", [](TestEngine&, Tree& tree) { tree.leaf->SetAsLastSibling(); }, false},
        SubtreeChange{"LeafDestroyed",
                      [](TestEngine&, Tree& tree) { engine::DestroyImmediate(tree.leaf->GetSceneObject()); }, false},
        // Moved to the other root: both ends move.
        SubtreeChange{"LeafMovedAway", [](TestEngine&, Tree& tree) { tree.leaf->SetParent(Ref<Transform>()); }, true}),
    [](const ::testing::TestParamInfo<SubtreeChange>& param) { return std::string(param.param.name); });

// A watched transform, once read, counts in WatchedPlacementVersion at the first change that
// reaches its world placement, from itself or from above; changes elsewhere and reads do not.
struct WatchCase {
  const char* name;
  std::function<void(Tree&)> change;
  bool moves;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class WatchedPlacementTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchedPlacementTest, CountsChangesThatReachTheWatchedPlacement) {
  TestEngine engine;
  Tree t{};
  t.root = &engine.Create("Root")->GetTransform();
  t.mid = &engine.Create("Mid", Ref<Transform>(t.root))->GetTransform();
  t.leaf = &engine.Create("Leaf", Ref<Transform>(t.mid))->GetTransform();
  t.other = &engine.Create("Other")->GetTransform();
  // Watching alone is not enough: the read that follows arms the count. Other is read but not
  // watched, so OtherMoved shows that a read by itself does not make changes count.
  t.leaf->WatchPlacement();
  (void)t.leaf->Position();
  (void)t.other->Position();
  const std::uint64_t before = Transform::WatchedPlacementVersion();
  GetParam().change(t);
  // Compares for difference only, so a case does not depend on how far the counter moves.
  EXPECT_EQ(Transform::WatchedPlacementVersion() != before, GetParam().moves);
}

// The last case writes a value equal to the present one, which must not count as a change.
INSTANTIATE_TEST_SUITE_P(
    Changes, WatchedPlacementTest,
    ::testing::Values(
        WatchCase{"LeafMoved", [](Tree& tree) { tree.leaf->SetLocalPosition({1, 0, 0}); }, true},
        WatchCase{"RootTurned", [](Tree& tree) { tree.root->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, true},
        WatchCase{"MidScaled", [](Tree& tree) { tree.mid->SetLocalScale({2, 2, 2}); }, true},
        WatchCase{"LeafMovedUnderOther", [](Tree& tree) { tree.leaf->SetParent(*tree.other, false); }, true},
        WatchCase{"OtherMoved", [](Tree& tree) { tree.other->SetPosition({5, 0, 0}); }, false},
        WatchCase{"LeafRead", [](Tree& tree) { (void)tree.leaf->Rotation(); }, false},
        WatchCase{"LeafGivenItsOwnRotation",
                  [](Tree& tree) { tree.leaf->SetLocalRotation(tree.leaf->LocalRotation()); }, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(TransformTest, MovingASubtreeAcrossMovesBothEnds) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Transform& child = Make("Child", &a);
  const std::uint64_t va = a.SubtreeVersion(), vb = b.SubtreeVersion();
  child.SetParent(b);
  EXPECT_GT(a.SubtreeVersion(), va);
  EXPECT_GT(b.SubtreeVersion(), vb);
  // The stamp was read from A, yet it is used on the child, so versions must be comparable between
  // transforms.
  EXPECT_FALSE(child.PathUnchangedSince(va));
}

TEST_F(TransformTest, RotateAndLookAt) {
  Transform& t = Make("T");
  t.Rotate({0, 90, 0});
  ExpectNear(t.Forward(), {1, 0, 0}, "rotate self");
  // The space matters here: about its own x axis the object would pitch from +x to a forward of
  // (0,-1,0), while about world x the forward lies on the axis and only the up moves, from +y to
  // +z.
  t.Rotate({90, 0, 0}, engine::Space::World);
  ExpectNear(t.Forward(), {1, 0, 0}, "about world x the forward stays");
  ExpectNear(t.Up(), {0, 0, 1}, "about world x the up turns");

  Transform& eye = Make("Eye");
  eye.SetPosition({0, 0, -5});
  // The argument is a point, not a direction: (5,0,-5) minus the eye's (0,0,-5) is (5,0,0), which
  // normalises to +x.
  eye.LookAt({5, 0, -5});
  ExpectNear(eye.Forward(), {1, 0, 0}, "look at");
}

}  // namespace
}  // namespace enginetest
