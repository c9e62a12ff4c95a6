/*
 * Does cube arithmetic component by component through HexInt, with each result passing the
 * zero-sum check of the Hex constructor. Neighbours come from adding a table offset to the hex,
 * once CheckedIndex has accepted the direction. Length and Distance sum in 64 bits before halving.
 */
#include "game/hex/Hex.h"

#include <cstdint>
#include <stdexcept>

#include "game/hex/HexInt.h"

namespace {

int CheckedIndex(int direction) {
  if (direction < 0 || direction > 5) throw std::out_of_range("hex direction must be 0..5");
  return direction;
}

std::int64_t Abs64(int v) {
  // Widening comes before negating because the lowest int has no positive counterpart in int.
  return v < 0 ? -static_cast<std::int64_t>(v) : v;
}

}  // namespace

Hex Hex::Add(Hex b) const {
  return Hex(HexInt::Add(q, b.q), HexInt::Add(r, b.r), HexInt::Add(s, b.s));
}

Hex Hex::Subtract(Hex b) const {
  return Hex(HexInt::Sub(q, b.q), HexInt::Sub(r, b.r), HexInt::Sub(s, b.s));
}

Hex Hex::Scale(int k) const {
  return Hex(HexInt::Mul(q, k), HexInt::Mul(r, k), HexInt::Mul(s, k));
}

// Steps forward through directions: (1, 0, -1) becomes (1, -1, 0), while RotateRight turns it into
// (0, 1, -1), the last entry.
Hex Hex::RotateLeft() const {
  return Hex(HexInt::Neg(s), HexInt::Neg(q), HexInt::Neg(r));
}

Hex Hex::RotateRight() const {
  return Hex(HexInt::Neg(r), HexInt::Neg(s), HexInt::Neg(q));
}

Hex Hex::Direction(int direction) {
  return directions[static_cast<std::size_t>(CheckedIndex(direction))];
}

Hex Hex::Neighbor(int direction) const {
  return Add(Direction(direction));
}

Hex Hex::DiagonalNeighbor(int direction) const {
  return Add(diagonals[static_cast<std::size_t>(CheckedIndex(direction))]);
}

int Hex::Length() const {
  return static_cast<int>((Abs64(q) + Abs64(r) + Abs64(s)) / 2);
}

int Hex::Distance(Hex b) const {
  // Exact on the differences, so far-apart hexes do not wrap before the sum.
  const std::int64_t sum = HexInt::AbsDiff(q, b.q) + HexInt::AbsDiff(r, b.r) + HexInt::AbsDiff(s, b.s);
  return static_cast<int>(sum / 2);
}
