#pragma once
// Cube hex coordinate: q + r + s = 0.

#include <array>
#include <stdexcept>

#include "game/hex/HexInt.h"

struct Hex {
  int q = 0;
  int r = 0;
  int s = 0;

  // Throws std::invalid_argument "q + r + s must be 0" when the invariant fails.
  constexpr Hex(int q_, int r_, int s_) : q(q_), r(r_), s(s_) {
    if (HexInt::Add(HexInt::Add(q, r), s) != 0) throw std::invalid_argument("q + r + s must be 0");
  }

  Hex Add(Hex b) const;
  Hex Subtract(Hex b) const;
  Hex Scale(int k) const;
  Hex RotateLeft() const;
  Hex RotateRight() const;

  // directions[d]; throws std::out_of_range outside 0..5.
  static Hex Direction(int direction);
  Hex Neighbor(int direction) const;
  // This hex plus diagonals[d]; throws std::out_of_range outside 0..5.
  Hex DiagonalNeighbor(int direction) const;

  // (|q| + |r| + |s|) / 2.
  int Length() const;
  int Distance(Hex b) const;

  friend bool operator==(const Hex& a, const Hex& b) { return a.q == b.q && a.r == b.r && a.s == b.s; }

  static const std::array<Hex, 6> directions;
  static const std::array<Hex, 6> diagonals;
};

inline constexpr std::array<Hex, 6> Hex::directions = {Hex(1, 0, -1), Hex(1, -1, 0), Hex(0, -1, 1),
                                                       Hex(-1, 0, 1), Hex(-1, 1, 0), Hex(0, 1, -1)};
inline constexpr std::array<Hex, 6> Hex::diagonals = {Hex(2, -1, -1), Hex(1, -2, 1),  Hex(-1, -1, 2),
                                                      Hex(-2, 1, 1),  Hex(-1, 2, -1), Hex(1, 1, -2)};
