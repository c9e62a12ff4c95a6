#pragma once
// Publishing on the game's event bus from battle code; quiet when no bus exists (tests, tools).

#include "engine/core/Ref.h"
#include "game/shell/EventBusObj.h"

namespace EasyBattleSystem::detail {

template <class T>
void Publish(const T& message) {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  if (holder && holder->MyEventBus) holder->MyEventBus->Publish(message);
}

}  // namespace EasyBattleSystem::detail
