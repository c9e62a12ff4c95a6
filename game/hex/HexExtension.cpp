/*
 * Converts between offset cells, cube coordinates and plane points, and lists the cells in attack
 * range. Conversions build on q = x - (y >> 1) and wrap on overflow, while distances use 64-bit
 * values so that differences stay exact. Picking runs the other way: a point goes through the
 * layout's inverse transform, is rounded to a whole hex and becomes an offset cell.
 */
#include "game/hex/HexExtension.h"

#include <algorithm>
#include <cstdint>

#include "game/hex/FractionalHex.h"
#include "game/hex/HexInt.h"

namespace {

std::int64_t Abs64(std::int64_t v) {
  return v < 0 ? -v : v;
}

// Axial distance on exact 64-bit values.
std::int64_t AxialDistance(std::int64_t q1, std::int64_t r1, std::int64_t q2, std::int64_t r2) {
  return std::max({Abs64(q1 - q2), Abs64(r1 - r2), Abs64((q1 + r1) - (q2 + r2))});
}

}  // namespace

Hex HexExtension::OffsetToCube(engine::Vector2Int cell) {
  // The shift floors negative rows too: cell (2, 3) gives q = 1, r = 3, s = -4, and row -1 shifts
  // by -1.
  const int q = HexInt::Sub(cell.x, cell.y >> 1);
  const int r = cell.y;
  return Hex(q, r, HexInt::Sub(HexInt::Neg(q), r));
}

engine::Vector2Int HexExtension::CubeToOffset(Hex h) {
  return {HexInt::Add(h.q, h.r >> 1), h.r};
}

engine::Vector2 HexExtension::HexToPixel(const Layout& layout, engine::Vector2Int cell) {
  const Hex h = OffsetToCube(cell);
  const Orientation& m = layout.orientation;
  const double size = layout.size;
  const double px = layout.origin.x + (m.f0 * h.q + m.f1 * h.r) * size;
  const double py = layout.origin.y + (m.f2 * h.q + m.f3 * h.r) * size;
  return {static_cast<float>(px), static_cast<float>(py)};
}

engine::Vector3 HexExtension::PlaneToWorld(engine::Vector2 planePoint, float height) {
  return {planePoint.x, height, planePoint.y};
}

int HexExtension::GridDistance(engine::Vector2Int qr1, engine::Vector2Int qr2) {
  return static_cast<int>(AxialDistance(qr1.x, qr1.y, qr2.x, qr2.y));
}

// Scans a square of 2 * range + 1 cells a side, which holds every cell in range, and filters by
// distance. Range 1 yields the centre alone, range 2 the centre and its six neighbours.
std::vector<engine::Vector2Int> HexExtension::FindAttackRange(engine::Vector2Int gridPos, int attackRange) {
  std::vector<engine::Vector2Int> result;
  if (attackRange <= 0) return result;
  const std::int64_t range = attackRange;
  const std::int64_t centreQ = static_cast<std::int64_t>(gridPos.x) - (gridPos.y >> 1);
  const std::int64_t centreR = gridPos.y;
  for (std::int64_t x = gridPos.x - range; x <= gridPos.x + range; ++x) {
    for (std::int64_t y = gridPos.y - range; y <= gridPos.y + range; ++y) {
      // Near the limits of int the square may stick out; such cells are skipped, since narrowing
      // them would wrap.
      if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
      const std::int64_t q = x - (y >> 1);
      if (AxialDistance(centreQ, centreR, q, y) < range) result.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
  }
  return result;
}

engine::Vector2 HexExtension::ToVector2(Point point) {
  return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

engine::Vector2Int HexExtension::PixelToOffsetHex(const Layout& layout, engine::Vector2 point) {
  const FractionalHex fh = layout.PixelToHex(Point(point.x, point.y));
  return CubeToOffset(fh.HexRound());
}
