/*
 * Describes the collider types to the type registry, giving the name under which each field is
 * known. The concrete colliders name Collider as their base, and Collider names Component.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Component<Collider>("Collider", [](TypeBuilder<Collider>& t) {
    t.Base<Component>();
    // enabled_ is private; Collider declares this function a friend so that its address can be
    // taken here. The three concrete types don't register it again.
    t.Field("enabled", &Collider::enabled_);
  });
  registry.Component<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
  });
  registry.Component<SphereCollider>("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
  });
  // Gives the enum's values their names, ahead of MeshCollider, whose shape field has this type.
  registry.Enum<MeshColliderShape>("MeshColliderShape",
                                   {{"Box", MeshColliderShape::Box}, {"HexPrism", MeshColliderShape::HexPrism}});
  registry.Component<MeshCollider>("MeshCollider", [](TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &MeshCollider::center);
    t.Field("size", &MeshCollider::size);
    t.Field("shape", &MeshCollider::shape);
  });
}

}  // namespace engine
