#pragma once
// General offset coordinate; EVEN and ODD select which rows (or columns) are shifted.

#include "game/hex/Hex.h"

struct OffsetCoord {
  int col = 0;
  int row = 0;

  static constexpr int EVEN = 1;
  static constexpr int ODD = -1;

  constexpr OffsetCoord() = default;
  constexpr OffsetCoord(int col_, int row_) : col(col_), row(row_) {}

  // Each throws std::invalid_argument "offset must be EVEN (+1) or ODD (-1)" for another offset.
  static OffsetCoord QoffsetFromCube(int offset, Hex h);
  static Hex QoffsetToCube(int offset, OffsetCoord h);
  static OffsetCoord RoffsetFromCube(int offset, Hex h);
  static Hex RoffsetToCube(int offset, OffsetCoord h);

  friend constexpr bool operator==(OffsetCoord a, OffsetCoord b) { return a.col == b.col && a.row == b.row; }
};
