/*
 * Guards access to the owner and routes destruction through the current world.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

SceneObject& Component::Owner() const {
  if (!IsAlive() || !owner_) ThrowDestroyed();
  return *owner_;
}

void Component::ThrowDestroyed() {
  throw MissingObjectError("The component has been destroyed but is still being accessed");
}

SceneObject& Component::GetSceneObject() const {
  return Owner();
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
  // Without a world the same order must hold: HandleDestroy() runs while the component can still
  // reach its owner, and the control block is cleared afterwards.
  HandleDestroy();
  ClearControlBlock();
}

}  // namespace engine
