#pragma once
// Sent while a card gesture is held over the board: where the pointer ray hit, and the drag flag.

#include "engine/physics/RaycastHit.h"

class UpdateUnitModelPointEvent {
 public:
  UpdateUnitModelPointEvent(engine::RaycastHit hitValue, bool inDrayScopeValue)
      : hit(std::move(hitValue)), inDrayScope(inDrayScopeValue) {}

  engine::RaycastHit hit;
  bool inDrayScope = false;
};
