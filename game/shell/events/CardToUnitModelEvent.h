#pragma once
// A dragged card turned into a unit model (true) or back (false).

class CardToUnitModelEvent {
 public:
  explicit CardToUnitModelEvent(bool isToUnitModelValue) : isToUnitModel(isToUnitModelValue) {}

  bool isToUnitModel = false;
};
