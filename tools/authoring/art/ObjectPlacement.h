#pragma once
// A placeable object of the map builder: its kind, area, size in cells and anchor cell. Each time
// it is enabled its box collider (added when missing) takes the size and the object moves to the
// layer "SceneObject".

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/RoutineHost.h"

namespace Velmora_Art::Integration::Scripts::Builder {

class ObjectPlacement : public engine::Behaviour {
 public:
  static constexpr const char* layerName = "SceneObject";

  int type = 0;
  int areaId = 0;
  engine::Vector3Int size{1, 1, 1};
  engine::Vector3Int position{};
  // Shown while the object is active; may be unset.
  engine::Ref<engine::SceneObject> stateContainer;

  bool active() const { return active_; }
  void SetActive(bool active);

  static void Describe(engine::TypeBuilder<ObjectPlacement>& t);

 protected:
  void OnEnabled() override;

 private:
  bool active_ = false;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder
