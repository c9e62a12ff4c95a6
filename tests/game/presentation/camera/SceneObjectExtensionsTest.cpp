// Scene-object helpers of the cameras: the box around a subtree's renderers, components of a
// subtree in depth-first order, layers of a subtree, the pointer over UI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/camera/SceneObjectExtensions.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Designer::SceneObjectExtensions;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// The scene trees are built by hand, parent first, because Child needs a live parent to attach to.
class ExtensionsTest : public CameraFixture {
 protected:
  // The new object hangs under the parent's transform, so the local positions set later are
  // offsets from the parent.
  Ref<SceneObject> Child(const std::string& name, const Ref<SceneObject>& parent) {
    return te.Create(name, Ref<Transform>(&parent->GetTransform()));
  }
};

TEST_F(ExtensionsTest, BoundsHoldTheObjectAndEveryRendererBelowIt) {
  Ref<SceneObject> root = te.Create("Root");
  root->GetTransform().SetPosition({5, 0, 0});
  // The box of an object without renderers has no size but does have a place, here (5, 0, 0).
  EXPECT_EQ(SceneObjectExtensions::GetBoundsRecursive(root), engine::Bounds({5, 0, 0}, {0, 0, 0}))
      << "no renderer: the object's position";

  Ref<SceneObject> arm = Child("Arm", root);
  arm->GetTransform().SetLocalPosition({0, 2, 0});
  // The renderer's box is local. Arm stands at (5, 2, 0) in the world, so its box of size 2 covers
  // (4, 1, -1) to (6, 3, 1).
  arm->AddComponent<engine::MeshRenderer>().SetBounds(engine::Bounds({0, 0, 0}, {2, 2, 2}));
  Ref<SceneObject> hand = Child("Hand", arm);
  hand->GetTransform().SetLocalPosition({0, 0, 10});
  hand->AddComponent<engine::SpriteRenderer>().SetBounds(engine::Bounds({0, 0, 0}, {1, 1, 1}));
  hand->SetActive(false);  // inactive ones count too
  // Only the first renderer of an object counts.
  auto& second = hand->AddComponent<engine::MeshRenderer>();
  // Were this second box counted, the result would reach from z = -40 to z = 60 around Hand at z =
  // 10.
  second.SetBounds(engine::Bounds({0, 0, 0}, {100, 100, 100}));

  const engine::Bounds b = SceneObjectExtensions::GetBoundsRecursive(root);
  // The 0 in y comes from the root's own position, since Arm's box starts at y = 1. The x and z
  // values come from Arm.
  EXPECT_TRUE(NearRel(b.Min(), {4, 0, -1}));
  // Hand stands at (5, 2, 10) with a box of size 1, which gives the 10.5 in z; x and y come from
  // Arm.
  EXPECT_TRUE(NearRel(b.Max(), {6, 3, 10.5f}));

  // The object goes at once, without a frame in between, while root still refers to it. The helper
  // must notice this and return an empty box.
  engine::DestroyImmediate(*root);
  EXPECT_EQ(SceneObjectExtensions::GetBoundsRecursive(root), engine::Bounds()) << "a destroyed object";
}

TEST_F(ExtensionsTest, ComponentsComeDepthFirstChildrenBeforeTheirParent) {
  Ref<SceneObject> root = te.Create("Root");
  Ref<SceneObject> a = Child("A", root);
  Ref<SceneObject> a1 = Child("A1", a);
  Ref<SceneObject> b = Child("B", root);
  Ref<SceneObject> b1 = Child("B1", b);
  // B gets no renderer but its child does, so the walk must go on below an object that adds
  // nothing itself.
  for (const Ref<SceneObject>& o : {root, a, a1, b1}) o->AddComponent<engine::MeshRenderer>();
  std::vector<std::string> names;
  for (const auto& r : SceneObjectExtensions::GetComponentsInChildrenRecursive<engine::MeshRenderer>(*root)) {
    names.push_back(r->GetSceneObject().Name());
  }
  // Each subtree is finished before its parent is added, so A1 comes before A and Root comes last.
  // Siblings keep the order in which they were created.
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A", "B1", "Root"}));
}

TEST_F(ExtensionsTest, LayersAreSetOnTheWholeSubtree) {
  Ref<SceneObject> root = te.Create("Root");
  // Leaf is two levels below the root, so setting only the direct children would not reach it.
  Ref<SceneObject> leaf = Child("Leaf", Child("Mid", root));
  SceneObjectExtensions::ApplyLayerRecursively(*root, "Grid");
  EXPECT_EQ(root->Layer(), engine::Layers::FromName("Grid"));
  EXPECT_EQ(leaf->Layer(), engine::Layers::FromName("Grid"));
  // An unknown name is logged and changes nothing: the objects keep the layer set before.
  SceneObjectExtensions::ApplyLayerRecursively(*root, "NoSuchLayer");
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "no layer named 'NoSuchLayer'"));
  EXPECT_EQ(leaf->Layer(), engine::Layers::FromName("Grid"));
}

TEST_F(ExtensionsTest, PointerOverUiNeedsAnEventSystemAndAnElementUnderThePointer) {
  te.Input().MoveMouse({500, 500});
  te.Step();
  EXPECT_FALSE(SceneObjectExtensions::IsPointerOverSceneObject());
  CoverScreenWithUi();
  // A frame has to pass after the UI is added before the pointer test is asked again.
  te.Step();
  EXPECT_TRUE(SceneObjectExtensions::IsPointerOverSceneObject());
}

}  // namespace
}  // namespace cameratest
