#pragma once
// Creates the event bus objects: from its Initialization on, the bus is reached as
// EventBusObj::Instance()->MyEventBus.

#include "engine/framework/FrameworkComponent.h"

class EventComponent : public engine::FrameworkComponent {
 public:
  // Adds an EventBusObj and a SceneEventBus to this object and links the second to the first.
  virtual void Initialization();
};
