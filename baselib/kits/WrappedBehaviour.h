#pragma once
// A behaviour that caches its own scene node and scene object, fetching them again whenever the
// cached one is gone.

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

class WrappedBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> SceneNode() {
    if (!sceneNode_) sceneNode_ = engine::Ref<engine::Transform>(&GetTransform());
    return sceneNode_;
  }
  engine::Ref<engine::SceneObject> SceneObject() {
    if (!sceneObject_) sceneObject_ = engine::Ref<engine::SceneObject>(&GetSceneObject());
    return sceneObject_;
  }

 private:
  engine::Ref<engine::Transform> sceneNode_;
  engine::Ref<engine::SceneObject> sceneObject_;
};

}  // namespace Com::Qarn::AppBase
