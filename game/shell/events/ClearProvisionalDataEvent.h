#pragma once
// A drag ended; the editor drops its provisional data.

class ClearProvisionalDataEvent {
 public:
  ClearProvisionalDataEvent(bool isClearValue, bool isLastUnitValue)
      : isClear(isClearValue), isLastUnit(isLastUnitValue) {}

  bool isClear = false;
  bool isLastUnit = false;
};
