#pragma once
// Finds a touch camera of one kind in the scene: the first one, in camera creation order, on an
// active object that carries an engine camera (every touch camera sits on one).

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

struct SceneCameras {
  template <class T>
  static engine::Ref<T> Find() {
    for (const engine::Ref<engine::Camera>& camera : engine::Camera::All()) {
      const engine::Camera* c = camera.Get();
      if (!c || !c->GetSceneObject().ActiveInHierarchy()) continue;
      if (engine::Ref<T> found = c->GetComponent<T>()) return found;
    }
    return {};
  }
};
