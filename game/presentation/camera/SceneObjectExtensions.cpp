/*
 * Works on whole subtrees for the cameras and asks the UI what lies under the pointer. The Ref
 * overload of the bounds call only guards against a missing object and hands over to the reference
 * overload, which gathers the renderers through the header's depth-first collector.
 */
#include "game/presentation/camera/SceneObjectExtensions.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace Camkit::Designer {

engine::Bounds SceneObjectExtensions::GetBoundsRecursive(const engine::Ref<engine::SceneObject>& go) {
  const engine::SceneObject* o = go.Get();
  return o ? GetBoundsRecursive(*o) : engine::Bounds();
}

engine::Bounds SceneObjectExtensions::GetBoundsRecursive(const engine::SceneObject& go) {
  // The seed is a point at the object's own position, so the box holds that position even when the
  // renderers sit elsewhere: object at x = 0, one renderer from 4 to 6, result 0 to 6.
  engine::Bounds box(go.GetTransform().Position(), engine::Vector3::Zero());
  for (const engine::Ref<engine::Renderer>& r : GetComponentsInChildrenRecursive<engine::Renderer>(go)) {
    box.Encapsulate(r->WorldBounds());
  }
  return box;
}

void SceneObjectExtensions::ApplyLayerRecursively(engine::SceneObject& go, std::string_view layerName) {
  const int layer = engine::Layers::FromName(layerName);
  if (layer < 0) {
    engine::Debug::LogError("ApplyLayerRecursively: no layer named '" + std::string(layerName) + "' for " +
                            go.Name());
    return;
  }
  go.SetLayer(layer, true);
}

bool SceneObjectExtensions::IsPointerOverSceneObject() {
  const engine::Ref<engine::ui::EventSystem> system = engine::ui::EventSystem::Current();
  if (!system) return false;
  return !system->RaycastAll(engine::Input::PointerPosition()).empty();
}

}  // namespace Camkit::Designer
