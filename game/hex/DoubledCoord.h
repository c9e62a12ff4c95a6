/*
 * Stores a column and row whose meaning depends on the conversion that made them, so a Qdoubled
 * value must return through QdoubledToCube, likewise for Rdoubled.
 */
#pragma once
// Doubled hex coordinate.

#include "game/hex/Hex.h"

struct DoubledCoord {
  int col = 0;
  int row = 0;

  constexpr DoubledCoord() = default;
  constexpr DoubledCoord(int col_, int row_) : col(col_), row(row_) {}

  static DoubledCoord QdoubledFromCube(Hex h);
  Hex QdoubledToCube() const;
  static DoubledCoord RdoubledFromCube(Hex h);
  Hex RdoubledToCube() const;

  friend constexpr bool operator==(DoubledCoord a, DoubledCoord b) { return a.col == b.col && a.row == b.row; }
};
