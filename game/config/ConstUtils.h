#pragma once
// Fixed values that are part of the code.

class ConstUtils {
 public:
  // Size of a hex cell.
  static constexpr float HexGridSize = 0.5f;
  // Walk layers of a hex cell.
  static constexpr int HexGrid_WalkLayer = 1;
  static constexpr int HexGrid_PlayerEditor = 2;
  static constexpr int HexGrid_UnWalkLayer = 1000;
};
