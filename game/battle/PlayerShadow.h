#pragma once
// Pushes the parameters of a projected planar shadow into the materials of a model every frame.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"

class PlayerShadow : public engine::Behaviour {
 public:
  // Its forward axis is the light's direction (set on the template).
  engine::Ref<engine::Transform> lightDirection;
  std::vector<engine::Ref<engine::Material>> mMatList;

  // The material instances of the skinned mesh renderers among the active children (the object
  // included), then of the mesh renderers.
  void UpdateMaterial();
  // The shadow parameters into every live material, when lightDirection is set.
  void UpdateShader();

  static void Describe(engine::TypeBuilder<PlayerShadow>& t);

 protected:
  void Wake() override;
  void Update() override;
};
