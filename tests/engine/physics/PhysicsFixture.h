/*
 * Gives each box or sphere an object of its own, placed and put on its named layer before the
 * collider is added, and hands the collider back by reference so that a test can go on changing
 * it.
 */
#pragma once
// A small scene for ray queries: boxes and spheres on named layers, with the shipped layer table.

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/test/TestEngine.h"

namespace enginetest {

inline engine::test::Options ShippedData() {
  engine::test::Options o;
  o.data = std::string(HEX_SOURCE_DIR) + "/data";
  return o;
}

class PhysicsFixture : public ::testing::Test {
 protected:
  // The engine starts on the shipped data, since the layer names given to Box and Sphere are
  // looked up in its table.
  PhysicsFixture() : te(ShippedData()) {}

  engine::BoxCollider& Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                           const char* layer = "Default") {
    auto o = Place(name, position, layer);
    auto& box = o->AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }
  engine::SphereCollider& Sphere(const std::string& name, const engine::Vector3& position, float radius,
                                 const char* layer = "Default") {
    auto o = Place(name, position, layer);
    auto& sphere = o->AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    return sphere;
  }

  engine::test::TestEngine te;

 private:
  engine::Ref<engine::SceneObject> Place(const std::string& name, const engine::Vector3& position, const char* layer) {
    auto o = te.Create(name);
    o->GetTransform().SetPosition(position);
    // FromName gives -1 for a name it does not know, so the layer must be one that the loaded
    // table holds.
    o->SetLayer(engine::Layers::FromName(layer));
    return o;
  }
};

}  // namespace enginetest
