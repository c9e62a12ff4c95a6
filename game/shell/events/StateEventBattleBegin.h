#pragma once
// The islands have joined and the battle world started.

class StateEventBattleBegin {
 public:
  StateEventBattleBegin() = default;
};
