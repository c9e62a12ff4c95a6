/*
 * Keeps a placed object's collider and layer in step with its settings, and switches its state
 * container on and off.
 */
#include "tools/authoring/art/ObjectPlacement.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"

namespace Velmora_Art::Integration::Scripts::Builder {

void ObjectPlacement::SetActive(bool active) {
  // The flag is kept even without a container, and the object itself is not switched.
  active_ = active;
  if (stateContainer) stateContainer->SetActive(active);
}

void ObjectPlacement::OnEnabled() {
  // An existing collider is reused, so enabling the object again does not add a second one.
  engine::Ref<engine::BoxCollider> collider = GetComponent<engine::BoxCollider>();
  engine::BoxCollider& box = collider ? *collider : GetSceneObject().AddComponent<engine::BoxCollider>();
  // Cells are taken as collider units: size (2, 1, 3) gives a box of 2 by 1 by 3.
  box.size = size.ToVector3();
  GetSceneObject().SetLayer(engine::Layers::FromName(layerName));
}

void ObjectPlacement::Describe(engine::TypeBuilder<ObjectPlacement>& t) {
  t.Base<engine::Behaviour>();
  t.Field("type", &ObjectPlacement::type);
  t.Field("areaId", &ObjectPlacement::areaId);
  t.Field("size", &ObjectPlacement::size);
  t.Field("position", &ObjectPlacement::position);
  t.Field("stateContainer", &ObjectPlacement::stateContainer);
}

}  // namespace Velmora_Art::Integration::Scripts::Builder
