#pragma once
// Instantiate: clones a scene object's tree. Registered components are made anew and their
// registered fields copied, references into the tree remapped onto the clone. Wakes run once the
// whole clone exists, in pre-order, before the call returns.

#include <concepts>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The root is named after the template + "(Clone)" and keeps its active flag. Without a parent
// (or with keepWorld) the clone takes the template's world placement, else its local one.
Ref<SceneObject> Instantiate(const SceneObject& original, Ref<Transform> parent = {}, bool keepWorld = false);
// At a world position and rotation.
Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             Ref<Transform> parent = {});
// Clones the component's scene object and gives that component of the clone.
Ref<Component> InstantiateComponent(const Component& original, Ref<Transform> parent = {}, bool keepWorld = false);

template <class T>
requires std::derived_from<T, Component> Ref<T> Instantiate(const T& original, Ref<Transform> parent = {},
                                                            bool keepWorld = false) {
  return InstantiateComponent(original, std::move(parent), keepWorld).template As<T>();
}

}  // namespace engine
