#pragma once
// A unit was put on the lineup (or is to be shown there again).

class BarracksEventLineUpUnit {
 public:
  explicit BarracksEventLineUpUnit(int unitUniqueID) : UnitUniqueID(unitUniqueID) {}

  int UnitUniqueID = 0;
};
