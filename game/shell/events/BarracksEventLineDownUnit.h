#pragma once
// A unit was taken off the lineup.

class BarracksEventLineDownUnit {
 public:
  explicit BarracksEventLineDownUnit(int unitUniqueID) : UnitUniqueID(unitUniqueID) {}

  int UnitUniqueID = 0;
};
