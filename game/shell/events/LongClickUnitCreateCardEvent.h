#pragma once
// A long press turns the unit back into a card at `point`.

#include "engine/math/Vector2.h"

class UnitView;

class LongClickUnitCreateCardEvent {
 public:
  LongClickUnitCreateCardEvent(UnitView* unitViewValue, engine::Vector2 pointValue)
      : unitView(unitViewValue), point(pointValue) {}

  UnitView* unitView = nullptr;
  engine::Vector2 point{};
};
