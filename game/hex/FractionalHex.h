#pragma once
// Cube coordinate before rounding; no invariant.

#include <vector>

#include "game/hex/Hex.h"

struct FractionalHex {
  double q = 0;
  double r = 0;
  double s = 0;

  constexpr FractionalHex() = default;
  constexpr FractionalHex(double q_, double r_, double s_) : q(q_), r(r_), s(s_) {}

  // Nearest hex: each component rounded half to even, the one that moved most recomputed from
  // the other two. Throws std::out_of_range when a component does not fit an int (or is NaN).
  Hex HexRound() const;
  FractionalHex HexLerp(FractionalHex b, double t) const;
  // The Distance(a, b) + 1 hexes on the line from a to b.
  static std::vector<Hex> HexLinedraw(Hex a, Hex b);
};
