#pragma once
// The outcome of the card draw's search for a free cell: whether one was found and the world
// point the drawn card flies to.

#include "engine/math/Vector3.h"

class EmptyGridData {
 public:
  bool haveEmpty = false;
  engine::Vector3 position{};

  EmptyGridData() = default;
  EmptyGridData(bool isEmpty, engine::Vector3 point) : haveEmpty(isEmpty), position(point) {}
};
