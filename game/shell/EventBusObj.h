#pragma once
// The component through which game code reaches the bus: EventBusObj::Instance()->MyEventBus.

#include "engine/core/Ref.h"
#include "game/shell/MonoSingleton.h"
#include "game/shell/SceneEventBus.h"

class EventBusObj : public UIGeneralModule::Plugin::Singleton::MonoSingleton<EventBusObj> {
 public:
  engine::Ref<SceneEventBus> MyEventBus;
};
