#pragma once
// A dead enemy dropped gold: where it fell and how much.

#include "engine/math/Vector3.h"

class UpdateUIGoldCountEvent {
 public:
  UpdateUIGoldCountEvent() = default;
  UpdateUIGoldCountEvent(engine::Vector3 originPosValue, int countValue)
      : originPos(originPosValue), count(countValue) {}

  engine::Vector3 originPos{};
  int count = 0;
};
