/*
 * Rounds fractional cube coordinates to hexes and draws lines with them. HexLinedraw nudges both
 * ends, interpolates with HexLerp and rounds each sample through HexRound, which restores the zero
 * sum that the Hex constructor demands.
 */
#include "game/hex/FractionalHex.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/hex/HexInt.h"

namespace {

// Round half to even, independent of the floating-point environment.
double RoundHalfEven(double v) {
  const double down = std::floor(v);
  const double frac = v - down;
  if (frac < 0.5) return down;
  if (frac > 0.5) return down + 1.0;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

int ToInt(double rounded) {
  // The negated form also rejects NaN, which fails both comparisons.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
    throw std::out_of_range("fractional hex component out of the int range");
  return static_cast<int>(rounded);
}

}  // namespace

Hex FractionalHex::HexRound() const {
  const double rq = RoundHalfEven(q);
  const double rr = RoundHalfEven(r);
  const double rs = RoundHalfEven(s);
  int qi = ToInt(rq);
  int ri = ToInt(rr);
  int si = ToInt(rs);
  const double dq = std::abs(rq - q);
  const double dr = std::abs(rr - r);
  const double ds = std::abs(rs - s);
  // Rounding separately can break the zero sum: (0.4, 0.4, -0.8) rounds to (0, 0, -1). Here q and
  // r tie and r moved more than s, so r becomes 1.
  if (dq > dr && dq > ds) {
    qi = HexInt::Sub(HexInt::Neg(ri), si);
  } else if (dr > ds) {
    ri = HexInt::Sub(HexInt::Neg(qi), si);
  } else {
    si = HexInt::Sub(HexInt::Neg(qi), ri);
  }
  return Hex(qi, ri, si);
}

FractionalHex FractionalHex::HexLerp(FractionalHex b, double t) const {
  return FractionalHex(q * (1.0 - t) + b.q * t, r * (1.0 - t) + b.r * t, s * (1.0 - t) + b.s * t);
}

std::vector<Hex> FractionalHex::HexLinedraw(Hex a, Hex b) {
  const int n = a.Distance(b);
  // The offsets sum to zero and shift samples off hex edges, where rounding would otherwise meet
  // ties.
  const FractionalHex aNudge(a.q + 1e-06, a.r + 1e-06, a.s - 2e-06);
  const FractionalHex bNudge(b.q + 1e-06, b.r + 1e-06, b.s - 2e-06);
  // The minimum of 1 avoids dividing by zero when a equals b.
  const float step = 1.0f / static_cast<float>(std::max(n, 1));
  std::vector<Hex> results;
  if (n < 0) return results;
  results.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) * step;
    results.push_back(aNudge.HexLerp(bNudge, t).HexRound());
  }
  return results;
}
