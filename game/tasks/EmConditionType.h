#pragma once

// The progress value a condition measures.
enum class EmConditionType : int {
  ExpLv = 1,
  PveLevel = 2,
  AccumulatedGold = 3,
  AccumulatedKill = 4,
  AccumulateAddBarrackUnit = 5,
};
