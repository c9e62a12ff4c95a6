/*
 * Converts between cube and offset coordinates by shifting one axis by half of the other, in
 * either parity. The other axis is copied unchanged, so both directions compute the same shift and
 * undo each other exactly.
 */
#include "game/hex/OffsetCoord.h"

#include <stdexcept>

#include "game/hex/HexInt.h"

namespace {

void CheckOffset(int offset) {
  if (offset != OffsetCoord::EVEN && offset != OffsetCoord::ODD)
    throw std::invalid_argument("offset must be EVEN (+1) or ODD (-1)");
}

// (v + offset * (v & 1)) / 2, truncating towards zero.
int HalfShifted(int v, int offset) {
  // The sum is always even, so the division loses nothing: v = 3 gives 2 for EVEN and 1 for ODD,
  // and v = -3 gives -1 and -2.
  return HexInt::Add(v, HexInt::Mul(offset, v & 1)) / 2;
}

}  // namespace

OffsetCoord OffsetCoord::QoffsetFromCube(int offset, Hex h) {
  CheckOffset(offset);
  return OffsetCoord(h.q, HexInt::Add(h.r, HalfShifted(h.q, offset)));
}

Hex OffsetCoord::QoffsetToCube(int offset, OffsetCoord h) {
  CheckOffset(offset);
  const int q = h.col;
  const int r = HexInt::Sub(h.row, HalfShifted(h.col, offset));
  return Hex(q, r, HexInt::Sub(HexInt::Neg(q), r));
}

OffsetCoord OffsetCoord::RoffsetFromCube(int offset, Hex h) {
  CheckOffset(offset);
  return OffsetCoord(HexInt::Add(h.q, HalfShifted(h.r, offset)), h.r);
}

Hex OffsetCoord::RoffsetToCube(int offset, OffsetCoord h) {
  CheckOffset(offset);
  const int q = HexInt::Sub(h.col, HalfShifted(h.row, offset));
  const int r = h.row;
  return Hex(q, r, HexInt::Sub(HexInt::Neg(q), r));
}
