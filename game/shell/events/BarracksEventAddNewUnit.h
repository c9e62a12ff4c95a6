#pragma once
// A new unit was added to the barracks and stored.

class BarracksEventAddNewUnit {
 public:
  BarracksEventAddNewUnit(int unitUniqueID, int baseID, int lv) : UnitUniqueID(unitUniqueID), BaseID(baseID), Lv(lv) {}

  int UnitUniqueID = 0;
  int BaseID = 0;
  int Lv = 0;
};
