#pragma once
// Merge preview while dragging; `unitView` is null when there is none.

class UnitView;

class AfterMergeUnitInfoEvent {
 public:
  explicit AfterMergeUnitInfoEvent(UnitView* unitViewValue) : unitView(unitViewValue) {}

  UnitView* unitView = nullptr;
};
