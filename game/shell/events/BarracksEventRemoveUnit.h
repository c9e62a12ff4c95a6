#pragma once
// A unit was removed from the barracks and the lineup.

class BarracksEventRemoveUnit {
 public:
  explicit BarracksEventRemoveUnit(int unitUniqueID) : UnitUniqueID(unitUniqueID) {}

  int UnitUniqueID = 0;
};
