#pragma once
// Scene-object helpers of the cameras: the box around an object's renderers, components of a
// subtree, layers of a subtree, and whether the pointer is over the UI.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Camkit::Designer {

struct SceneObjectExtensions {
  // A box of zero size on the object's position, grown to hold the world box of the first
  // renderer of the object and of every descendant (inactive ones too). A missing or destroyed
  // object gives the empty box at the origin.
  static engine::Bounds GetBoundsRecursive(const engine::Ref<engine::SceneObject>& go);
  static engine::Bounds GetBoundsRecursive(const engine::SceneObject& go);
  // The box of a missing target: zero size at the origin (squared lengths below 1e-10).
  static bool IsEmptyBox(const engine::Bounds& b) {
    return b.Size().SqrMagnitude() < 1e-10f && b.center.SqrMagnitude() < 1e-10f;
  }

  // The first T of the object and of each descendant, depth first, children before their
  // parent; objects without one add nothing.
  template <class T>
  static std::vector<engine::Ref<T>> GetComponentsInChildrenRecursive(const engine::SceneObject& go) {
    std::vector<engine::Ref<T>> found;
    Collect(go, found);
    return found;
  }

  // The named layer on the object and all its descendants; an unknown name logs an error and
  // changes nothing.
  static void ApplyLayerRecursively(engine::SceneObject& go, std::string_view layerName);

  // An event system exists and a UI element lies under the pointer (the first touch, else the
  // mouse).
  static bool IsPointerOverSceneObject();

 private:
  template <class T>
  static void Collect(const engine::SceneObject& go, std::vector<engine::Ref<T>>& found) {
    const engine::Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Collect(t.GetChild(i).GetSceneObject(), found);
    if (engine::Ref<T> c = go.GetComponent<T>()) found.push_back(c);
  }
};

}  // namespace Camkit::Designer
