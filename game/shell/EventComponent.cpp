#include "game/shell/EventComponent.h"

#include "engine/scene/SceneObject.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/Service.h"

void EventComponent::Initialization() {
  EventBusObj& holder = GetSceneObject().AddComponent<EventBusObj>();
  SceneEventBus& bus = GetSceneObject().AddComponent<SceneEventBus>();
  engine::Ref<SceneEventBus> added = engine::MakeRef(bus);
  // A second bus removes itself as it wakes; the registered one stays the bus.
  if (!added) {
    if (SceneEventBus* registered = Service<SceneEventBus>::Registered()) added = engine::MakeRef(*registered);
  }
  holder.MyEventBus = added;
}
