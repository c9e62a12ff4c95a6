/*
 * Identifies the leader by number, 0 when default-constructed, not by object reference.
 */
#pragma once
// Shows a leader's lines.

class LineControllerEvent_Display {
 public:
  LineControllerEvent_Display() = default;
  explicit LineControllerEvent_Display(int leaderValue) : leader(leaderValue) {}

  int leader = 0;
};
