#pragma once
// A long press turns the unit back into a card at `point`.

#include "engine/math/Vector2.h"

namespace EasyBattleSystem {
class UnitView;
}  // namespace EasyBattleSystem

class LongClickUnitCreateCardEvent {
 public:
  LongClickUnitCreateCardEvent(EasyBattleSystem::UnitView* unitViewValue, engine::Vector2 pointValue)
      : unitView(unitViewValue), point(pointValue) {}

  EasyBattleSystem::UnitView* unitView = nullptr;
  engine::Vector2 point{};
};
