// Scene-object helpers: activation on change, null tests, components, wrapped behaviours,
// animation event names and the red-dot view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "baselib/kits/AnimEventHelper.h"
#include "baselib/kits/AppKit.h"
#include "baselib/kits/WrappedBehaviour.h"
#include "baselib/reddot/RedDotManager.h"
#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace Com::Qarn::AppBase {
namespace {

// An empty component type of its own, so the count of Part components on an object reflects only
// what GetOrAddComponent added.
struct Part : engine::Behaviour {};

class SceneKitTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so a test gets its own engine and does not
  // share scene objects with the others.
  engine::test::TestEngine engine;
};

// The return value reports whether the call changed anything, not the resulting state. That is why
// the same argument gives true once and false on the next call.
TEST_F(SceneKitTest, SetActiveVirtualSwitchesOnlyOnChange) {
  auto o = engine.Create("o");
  EXPECT_FALSE(AppKit::SetActiveVirtual(o, true));
  EXPECT_TRUE(AppKit::SetActiveVirtual(o, false));
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_FALSE(AppKit::SetActiveVirtual(o, false));
  EXPECT_TRUE(AppKit::SetActiveVirtual(o, true));
  EXPECT_FALSE(AppKit::SetActiveVirtual({}, true));
  // The reference o is still held after the object is gone. The helper has to treat such a
  // reference like an empty one and return false instead of touching the object.
  engine::DestroyImmediate(*o);
  EXPECT_FALSE(AppKit::SetActiveVirtual(o, false));
}

TEST_F(SceneKitTest, IsNullKnowsDestroyedObjects) {
  auto o = engine.Create("o");
  engine::SceneObject* raw = o.Get();
  EXPECT_FALSE(AppKit::IsNull(o));
  EXPECT_FALSE(AppKit::IsNull(raw));
  EXPECT_TRUE(AppKit::IsNull(engine::Ref<engine::SceneObject>()));
  EXPECT_TRUE(AppKit::IsNull(static_cast<engine::SceneObject*>(nullptr)));
  EXPECT_TRUE(AppKit::IsNull(std::shared_ptr<int>()));
  EXPECT_FALSE(AppKit::IsNull(std::make_shared<int>(1)));
  // Destroy only marks the object, so the reference still counts as alive until Step finishes the
  // frame. DestroyImmediate, used in the test above, has no such delay.
  engine::Destroy(*o);
  EXPECT_FALSE(AppKit::IsNull(o));  // alive until the end of the frame
  engine.Step();
  EXPECT_TRUE(AppKit::IsNull(o));
}

TEST_F(SceneKitTest, GetOrAddComponentAndNormalize) {
  auto o = engine.Create("o");
  Part& added = AppKit::GetOrAddComponent<Part>(*o);
  // Comparing addresses shows that the second call returns the same instance. The count of 1 on
  // the next line shows that no second component was attached along the way.
  EXPECT_EQ(&AppKit::GetOrAddComponent<Part>(*o), &added);
  EXPECT_EQ(o->GetComponents<Part>().size(), 1u);

  auto child = engine.Create("c", engine::Ref<engine::Transform>(&o->GetTransform()));
  auto& t = child->GetTransform();
  // Position, rotation and scale all start away from their defaults, so a reset that misses one of
  // them makes its own check fail.
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(engine::Quaternion::Euler(10, 20, 30));
  t.SetLocalScale({2, 2, 2});
  AppKit::Normalize(t);
  EXPECT_EQ(t.LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(t.LocalRotation(), engine::Quaternion::Identity());
  EXPECT_EQ(t.LocalScale(), engine::Vector3::One());
}

TEST_F(SceneKitTest, WrappedBehaviourCachesItsNodeAndObject) {
  auto o = engine.Create("o");
  auto& w = o->AddComponent<WrappedBehaviour>();
  EXPECT_EQ(w.SceneObject(), o);
  EXPECT_EQ(w.SceneNode().Get(), &o->GetTransform());
  EXPECT_EQ(w.SceneNode(), w.SceneNode());
}

TEST_F(SceneKitTest, AnimEventHelperCallsActionsByName) {
  auto o = engine.Create("o");
  auto& helper = o->AddComponent<AnimEventHelper>();
  int hits = 0, replaced = 0;
  // Two actions go in under one name and the later one takes over the slot. The counters tell them
  // apart: replaced must stay 0 for the rest of the test.
  helper.RegisterEvent("Hit", [&] { ++replaced; });
  helper.RegisterEvent("Hit", [&] { ++hits; });
  // A null action may be registered; invoking its name must do nothing, just like a name that was
  // never registered.
  helper.RegisterEvent("Empty", nullptr);
  helper.InvokeEvent("Hit");
  helper.InvokeEvent("Empty");
  helper.InvokeEvent("Unknown");
  // Animation events reach it through the type registry by method name.
  EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(helper, "InvokeEvent", "Hit"));
  // One hit comes from the direct InvokeEvent call and one from the call through the type
  // registry.
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(replaced, 0);
  helper.UnregisterEvent("Hit");
  helper.InvokeEvent("Hit");
  EXPECT_EQ(hits, 2);
}

TEST_F(SceneKitTest, RedDotViewShowsTheDotWhileTheCountIsPositive) {
  auto dot = engine.Create("dot");
  auto view = std::make_shared<RedDotNodeUI>();
  view->RedDotObj = dot;
  RedDotManager tree;
  // Attaching the view already brings it up to date: the new dot is active, the count is zero, so
  // the dot is switched off at once. The callback may be null when only a view is wanted.
  tree.SetRedDotNodeCallback("mail", nullptr, view);
  EXPECT_FALSE(dot->ActiveSelf());
  // The count is set on the child path while the view hangs on "mail", so this also checks that a
  // count below a node reaches the view of its parent.
  tree.SetInvoke("mail.inbox", 2, false);
  EXPECT_TRUE(dot->ActiveSelf());
  tree.ResetData();
  EXPECT_FALSE(dot->ActiveSelf());
  engine::DestroyImmediate(*dot);
  view->UpdateUI(3);  // a destroyed dot is left alone
}

}  // namespace
}  // namespace Com::Qarn::AppBase
