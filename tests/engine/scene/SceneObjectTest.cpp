// Scene object lookups (by name and path, by component type in self, children and parents) and
// instantiation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::test::TestEngine;
using Lines = std::vector<std::string>;

// Checks finding objects and components in a tree, and cloning a template. Marker is a behaviour
// without hooks that is never registered, so it serves both as a second type to look up and as the
// component a clone must leave out. The lookup tests share one tree with an inactive branch, and
// results must keep tree order and skip that branch unless asked. The clone tests register Probe
// first, because cloning works from the fields known to the type registry.
class Marker : public engine::Behaviour {};

// Root
//   A (inactive)
//     A1   [Probe "a1"]
//   B      [Probe "b"]
//     B1   [Probe "b1", Marker]
class SceneTreeTest : public ::testing::Test {
 protected:
  // The probes get no trace, since these tests read only their tags. A is switched off last, once
  // its branch is complete; A1 keeps its own flag on and is inactive only through its parent.
  void SetUp() override {
    root = engine.Create("Root");
    a = engine.Create("A", T(root));
    a1 = engine.Create("A1", T(a));
    b = engine.Create("B", T(root));
    b1 = engine.Create("B1", T(b));
    a1->AddComponent<Probe>(nullptr, "a1");
    b->AddComponent<Probe>(nullptr, "b");
    b1->AddComponent<Probe>(nullptr, "b1");
    b1->AddComponent<Marker>();
    a->SetActive(false);
  }
  // Wraps an object's transform in the ref that Create takes as the parent.
  static Ref<Transform> T(const Ref<SceneObject>& o) { return Ref<Transform>(&o->GetTransform()); }
  static std::vector<std::string> Tags(const std::vector<Ref<Probe>>& probes) {
    std::vector<std::string> tags;
    for (const auto& p : probes) tags.push_back(p->tag);
    return tags;
  }

  TestEngine engine;
  Ref<SceneObject> root, a, a1, b, b1;
};

TEST_F(SceneTreeTest, FindByNameSkipsInactiveObjectsAndPathsWalkFromARoot) {
  EXPECT_EQ(SceneObject::Find("B1"), b1);
  EXPECT_FALSE(SceneObject::Find("A1"));
  EXPECT_FALSE(SceneObject::Find("A"));
  EXPECT_EQ(SceneObject::Find("Root/B/B1"), b1);
  // A full path does not get around the inactive rule: A is off, so nothing below it is found.
  EXPECT_FALSE(SceneObject::Find("Root/A/A1"));
  EXPECT_FALSE(SceneObject::Find("B/B1")) << "a path starts at a root";
  EXPECT_FALSE(SceneObject::Find("Nothing"));
  // Turning A on is enough to find A1, whose own flag was never off.
  a->SetActive(true);
  EXPECT_EQ(SceneObject::Find("A1"), a1);
}

// A was created before B, so a1 comes first once inactive objects are included. Without the flag
// the walk skips the whole A branch.
TEST_F(SceneTreeTest, ComponentsInChildrenAreSelfFirstPreOrderAndSkipInactiveUnlessAsked) {
  EXPECT_EQ(Tags(root->GetComponentsInChildren<Probe>()), (Lines{"b", "b1"}));
  EXPECT_EQ(Tags(root->GetComponentsInChildren<Probe>(true)), (Lines{"a1", "b", "b1"}));
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->tag, "b");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true)->tag, "a1");
  EXPECT_EQ(b->GetComponentInChildren<Probe>()->tag, "b") << "self first";
  // The object asked is itself inactive, so the probe below it is not returned.
  EXPECT_FALSE(a->GetComponentInChildren<Probe>());
  EXPECT_TRUE(root->GetComponentInChildren<Marker>());
}

// The result starts with the object's own component and goes on towards the root, so b1 comes
// before b. Components of children are out of reach: B does not see the Marker on B1.
TEST_F(SceneTreeTest, ComponentsInParentWalkUpFromSelf) {
  EXPECT_EQ(Tags(b1->GetComponentsInParent<Probe>()), (Lines{"b1", "b"}));
  EXPECT_FALSE(b->GetComponentInParent<Marker>());
  EXPECT_FALSE(a1->GetComponentInParent<Probe>()) << "inactive skipped";
  EXPECT_EQ(a1->GetComponentInParent<Probe>(true)->tag, "a1");
}

TEST_F(SceneTreeTest, ComponentForwardsLookupsAndThrowsOnceDead) {
  Ref<Marker> marker = b1->GetComponent<Marker>();
  EXPECT_EQ(marker->GetComponent<Probe>()->tag, "b1");
  EXPECT_EQ(marker->GetComponentInParent<Probe>()->tag, "b1");
  // A plain reference is needed here, because a dead ref would already throw when dereferenced and
  // hide the component's own check. The memory stays addressable since no frame runs after the
  // immediate destroy.
  Marker& raw = *marker;
  engine::DestroyImmediate(raw);
  EXPECT_THROW(raw.GetComponent<Probe>(), engine::MissingObjectError);
  EXPECT_THROW(raw.GetSceneObject(), engine::MissingObjectError);
  EXPECT_FALSE(b1->GetComponent<Marker>());
  // A probe exists already, so the same instance must come back and not a second one.
  EXPECT_EQ(&b1->GetOrAddComponent<Probe>(), b1->GetComponent<Probe>().Get());
}

TEST_F(SceneTreeTest, LayersSetOneOrRecursivelyAndRejectOutOfRange) {
  root->SetLayer(8);
  EXPECT_EQ(root->Layer(), 8);
  EXPECT_EQ(b->Layer(), 0);
  // The recursive form also reaches A1, below the inactive A.
  root->SetLayer(9, true);
  EXPECT_EQ(b1->Layer(), 9);
  EXPECT_EQ(a1->Layer(), 9);
  // An index out of range is refused with an error and the old layer stays. The count of one also
  // shows that the valid calls logged nothing.
  root->SetLayer(32);
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error), 1);
}

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbe();
    Probe::cloneTrace = &trace;
  }
  // The pointer is static and outlives the fixture, so it is reset before the trace it points to
  // is destroyed.
  void TearDown() override { Probe::cloneTrace = nullptr; }

  Trace trace;
  TestEngine engine;
};

// The template refers to objects inside and outside its own tree. References inward must lead to
// the clone's counterparts, or the clone would act on the template; references outward must stay
// as they are. The list holds one of each, which checks this per element.
TEST_F(InstantiateTest, CopiesRegisteredFieldsAndRemapsReferencesIntoTheClone) {
  Ref<SceneObject> outside = engine.Create("Outside");
  Ref<SceneObject> tmpl = engine.Create("Enemy");
  Ref<SceneObject> gun = engine.Create("Gun", Ref<Transform>(&tmpl->GetTransform()));
  Probe& body = tmpl->AddComponent<Probe>(&trace, "body");
  Probe& barrel = gun->AddComponent<Probe>(&trace, "barrel");
  body.value = 7;
  body.target = Ref<Transform>(&gun->GetTransform());
  body.buddy = Ref<Probe>(&barrel);
  body.objects = {gun, outside};
  barrel.target = Ref<Transform>(&outside->GetTransform());
  tmpl->GetTransform().SetLocalPosition({1, 2, 3});
  tmpl->SetLayer(8);
  // Drops the template's own wakes, so the final check sees only those of the clone.
  trace.Take();

  Ref<SceneObject> clone = engine::Instantiate(*tmpl);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Name(), "Enemy(Clone)");
  EXPECT_EQ(clone->Layer(), 8);
  EXPECT_EQ(clone->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
  Ref<Transform> cloneGun = clone->GetTransform().Find("Gun");
  ASSERT_TRUE(cloneGun);
  // Only the root of the clone gets the "(Clone)" suffix, so paths below it still work.
  EXPECT_EQ(cloneGun->GetSceneObject().Name(), "Gun");

  Ref<Probe> cloneBody = clone->GetComponent<Probe>();
  ASSERT_TRUE(cloneBody);
  EXPECT_NE(cloneBody.Get(), &body);
  EXPECT_EQ(cloneBody->value, 7);
  EXPECT_EQ(cloneBody->tag, "body");
  EXPECT_EQ(cloneBody->target, cloneGun) << "inside the tree: remapped";
  EXPECT_EQ(cloneBody->buddy, cloneGun->GetComponent<Probe>());
  ASSERT_EQ(cloneBody->objects.size(), 2u);
  EXPECT_EQ(cloneBody->objects[0], Ref<SceneObject>(&cloneGun->GetSceneObject()));
  EXPECT_EQ(cloneBody->objects[1], outside) << "outside the tree: kept";
  EXPECT_EQ(cloneGun->GetComponent<Probe>()->target, Ref<Transform>(&outside->GetTransform()));

  // Wakes ran after the fields were bound, in pre-order, before the call returned.
  EXPECT_EQ(trace.Take(), (Lines{"body.Wake@0", "body.OnEnabled@0", "barrel.Wake@0", "barrel.OnEnabled@0"}));
}

TEST_F(InstantiateTest, KeepsTheTemplatesActiveFlagAndParentPlacement) {
  Ref<SceneObject> holder = engine.Create("Holder");
  holder->GetTransform().SetLocalPosition({10, 0, 0});
  Ref<SceneObject> tmpl = engine.Create("Hidden");
  tmpl->AddComponent<Probe>(&trace, "t");
  tmpl->GetTransform().SetLocalPosition({1, 0, 0});
  tmpl->SetActive(false);
  trace.Take();

  Ref<SceneObject> local = engine::Instantiate(*tmpl, Ref<Transform>(&holder->GetTransform()));
  EXPECT_FALSE(local->ActiveSelf());
  EXPECT_TRUE(trace.lines.empty()) << "an inactive clone does not wake";
  // Without the flag the template's local position is reused below the holder: 10 + 1 = 11.
  EXPECT_EQ(local->GetTransform().Position(), (engine::Vector3{11, 0, 0}));
  Ref<SceneObject> world = engine::Instantiate(*tmpl, Ref<Transform>(&holder->GetTransform()), true);
  // With the flag the world position is kept, so the clone stays at 1, which is -9 relative to the
  // holder.
  EXPECT_EQ(world->GetTransform().Position(), (engine::Vector3{1, 0, 0}));
  local->SetActive(true);
  // Only the first clone was activated, so a single wake and enable appear.
  EXPECT_EQ(trace.Take(), (Lines{"t.Wake@0", "t.OnEnabled@0"}));
}

// The template has two probes, so looking up the type alone would give the first. The tag proves
// that the clone's counterpart of the very component passed in comes back.
TEST_F(InstantiateTest, ThroughAComponentGivesThatComponentOfTheClone) {
  Ref<SceneObject> tmpl = engine.Create("T");
  tmpl->AddComponent<Probe>(&trace, "first");
  Probe& second = tmpl->AddComponent<Probe>(&trace, "second");
  Ref<Probe> cloned = engine::Instantiate(second);
  ASSERT_TRUE(cloned);
  EXPECT_EQ(cloned->tag, "second");
  EXPECT_NE(cloned.Get(), &second);
  EXPECT_EQ(cloned->GetSceneObject().Name(), "T(Clone)");
}

// A component the registry does not know is dropped with an error, and the rest of the clone is
// still made.
TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
  Ref<SceneObject> tmpl = engine.Create("T");
  tmpl->AddComponent<Marker>();
  Ref<SceneObject> clone = engine::Instantiate(*tmpl);
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone->GetComponent<Marker>());
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "is not registered"));
}

}  // namespace
}  // namespace enginetest
