#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

SceneObject& Component::Owner() const {
  if (!IsAlive() || !owner_) throw MissingObjectError("The component has been destroyed but is still being accessed");
  return *owner_;
}

SceneObject& Component::GetSceneObject() const {
  return Owner();
}

Transform& Component::GetTransform() const {
  return Owner().GetTransform();
}

bool Component::MarkDestroyPending() {
  SetDestroyPendingFlag(true);
  return true;
}

void Component::RunDestroy() {
  if (SceneWorld* world = SceneWorld::Current()) {
    world->DestroyComponent(*this);
    return;
  }
  HandleDestroy();
  ClearControlBlock();
}

}  // namespace engine
