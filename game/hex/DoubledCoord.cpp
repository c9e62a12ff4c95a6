/*
 * Converts cube hexes to and from two layouts, one doubling the row and one the column.
 */
#include "game/hex/DoubledCoord.h"

#include "game/hex/HexInt.h"

DoubledCoord DoubledCoord::QdoubledFromCube(Hex h) {
  return DoubledCoord(h.q, HexInt::Add(HexInt::Mul(2, h.r), h.q));
}

Hex DoubledCoord::QdoubledToCube() const {
  const int q = col;
  // For a converted hex the difference is even: q 1, r 2 gives row 5, and (5 - 1) / 2 restores 2.
  const int r = HexInt::Sub(row, col) / 2;
  return Hex(q, r, HexInt::Sub(HexInt::Neg(q), r));
}

DoubledCoord DoubledCoord::RdoubledFromCube(Hex h) {
  return DoubledCoord(HexInt::Add(HexInt::Mul(2, h.q), h.r), h.r);
}

Hex DoubledCoord::RdoubledToCube() const {
  const int q = HexInt::Sub(col, row) / 2;
  const int r = row;
  return Hex(q, r, HexInt::Sub(HexInt::Neg(q), r));
}
