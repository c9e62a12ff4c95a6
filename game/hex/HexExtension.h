#pragma once
// The game's conversions between offset cells (odd rows shifted towards +x), cube coordinates
// and the island plane.

#include <array>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "game/hex/Hex.h"
#include "game/hex/Layout.h"
#include "game/hex/Point.h"

class HexExtension {
 public:
  // Neighbour offsets by row parity; path finding uses HexPathNode::Direction instead.
  static constexpr std::array<std::array<engine::Vector2Int, 6>, 2> HexNeighborOffsets = {{
      {{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}},
      {{{1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}}},
  }};

  // q = x - (y >> 1) with an arithmetic shift, r = y.
  static Hex OffsetToCube(engine::Vector2Int cell);
  // x = q + (r >> 1), y = r.
  static engine::Vector2Int CubeToOffset(Hex h);

  // The plane point of a cell, computed in doubles and narrowed to floats.
  static engine::Vector2 HexToPixel(const Layout& layout, engine::Vector2Int cell);
  // The world position of a plane point at the given height: (px, height, py).
  static engine::Vector3 PlaneToWorld(engine::Vector2 planePoint, float height);
  // Distance of two axial coordinates (q, r).
  static int GridDistance(engine::Vector2Int qr1, engine::Vector2Int qr2);
  // Every cell whose hex distance from gridPos is below attackRange, column by column.
  static std::vector<engine::Vector2Int> FindAttackRange(engine::Vector2Int gridPos, int attackRange);

  static engine::Vector2 ToVector2(Point point);
  // The offset cell under a plane point.
  static engine::Vector2Int PixelToOffsetHex(const Layout& layout, engine::Vector2 point);
};
