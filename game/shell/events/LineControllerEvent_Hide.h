#pragma once
// Hides every line.

class LineControllerEvent_Hide {
 public:
  LineControllerEvent_Hide() = default;
};
