#pragma once
// Shows one of a leader's lines, optionally hiding the others first.

class LineControllerEvent_DisplayOneLine {
 public:
  LineControllerEvent_DisplayOneLine() = default;
  explicit LineControllerEvent_DisplayOneLine(int leaderValue) : leader(leaderValue) {}
  LineControllerEvent_DisplayOneLine(int leaderValue, bool isHideBeforeValue)
      : leader(leaderValue), isHideBefore(isHideBeforeValue) {}

  int leader = 0;
  bool isHideBefore = false;
};
