#pragma once
// The screen point of a dragged card.

#include "engine/math/Vector2.h"

class UpdateDrayCardPointEvent {
 public:
  explicit UpdateDrayCardPointEvent(engine::Vector2 pointValue) : point(pointValue) {}

  engine::Vector2 point{};
};
