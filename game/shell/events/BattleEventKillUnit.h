#pragma once
// A unit of the enemy camp died.

class BattleEventKillUnit {
 public:
  BattleEventKillUnit(int baseID, int lv) : BaseID(baseID), Lv(lv) {}

  int BaseID = 0;
  int Lv = 0;
};
