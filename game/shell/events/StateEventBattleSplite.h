#pragma once
// The lobby button panel animates in or out: `isStart` when the battle button was
// pressed, `duration` the panel animation time.

class StateEventBattleSplite {
 public:
  StateEventBattleSplite() = default;
  StateEventBattleSplite(bool isStartValue, float durationValue) : duration(durationValue), isStart(isStartValue) {}

  float duration = 0.f;
  bool isStart = false;
};
