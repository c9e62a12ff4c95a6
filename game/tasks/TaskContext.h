#pragma once
// What the tasks, conditions and exploration reach of the game: the profile and the event bus.

#include "engine/core/MissingObjectError.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/storage/UserComponent.h"

namespace TaskContext {

// GameClient::User() with its profile loaded; MissingObjectError otherwise.
inline UserComponent& User() {
  engine::Ref<UserComponent> user = GameClient::User();
  if (!user) throw engine::MissingObjectError("GameClient.User is not set");
  if (!user->UserInfo) throw engine::MissingObjectError("UserComponent.UserInfo is not loaded");
  return *user;
}

// The scene's bus; MissingObjectError while it does not exist.
inline SceneEventBus& Bus() {
  engine::Ref<EventBusObj> obj = EventBusObj::Instance();
  if (!obj || !obj->MyEventBus) throw engine::MissingObjectError("the event bus is not set up");
  return *obj->MyEventBus;
}

// Publishes when the bus exists.
template <class T>
void Publish(const T& message) {
  engine::Ref<EventBusObj> obj = EventBusObj::Instance();
  if (obj && obj->MyEventBus) obj->MyEventBus->Publish(message);
}

}  // namespace TaskContext
