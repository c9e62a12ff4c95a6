#pragma once
// The battle ended: a camp was wiped out, the time ran out or the player quit.

class StateEventBattleOver {
 public:
  explicit StateEventBattleOver(bool isWin) : IsBattleWin(isWin) {}

  bool IsBattleWin = false;
};
