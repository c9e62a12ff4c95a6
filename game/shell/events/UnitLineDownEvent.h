#pragma once
// A unit on the board was tapped to be taken off.

class UnitView;

class UnitLineDownEvent {
 public:
  explicit UnitLineDownEvent(UnitView* unitViewValue) : unitView(unitViewValue) {}

  UnitView* unitView = nullptr;
};
