/*
 * Checks the hex arithmetic that takes a board cell (column, row) to cube coordinates, on to a
 * point on the plane, and back through fractional cube coordinates and rounding to the cell. Known
 * values fix the conventions, such as which rows are shifted and where halves round, while sweeps
 * over windows with negative cells check that each conversion undoes the other. The neighbour
 * tables, distances, line drawing and attack range are then checked against the same cube
 * coordinates. The tests share no mutable state, only small helpers for the layout, failure labels
 * and exception messages, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/config/ConstUtils.h"
#include "game/hex/DoubledCoord.h"
#include "game/hex/FractionalHex.h"
#include "game/hex/Hex.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexPathNode.h"
#include "game/hex/Layout.h"
#include "game/hex/OffsetCoord.h"

namespace {

using engine::Vector2Int;

// The pixel tests rely on a tile size of 0.5: columns are then sqrt(3) * 0.5 = 0.8660254 apart and
// rows 1.5 * 0.5 = 0.75.
Layout GameLayout(Point origin = Point(0, 0)) {
  return Layout(Layout::pointy, ConstUtils::HexGridSize, origin);
}

std::string Text(Vector2Int c) {
  return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// Only std::invalid_argument is caught; another exception type escapes and fails the calling test.
// The fallback text matches none of the expected messages, so a call that does not throw fails the
// comparison too.
template <class F>
std::string ThrownMessage(F f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "<nothing thrown>";
}

// The expected values follow q = x - (y - (y & 1)) / 2, r = y, s = -q - r. Cell (2,3) gives q = 2
// - 1 = 1 and s = -4. In row -1 the parity bit is still 1, so (0,-1) gives q = 0 - (-2 / 2) = 1.
TEST(HexCubeConversion, KnownCellsOfBothParitiesAndNegativeRows) {
  struct Case {
    Vector2Int cell;
    int q, r, s;
  };
  const Case cases[] = {
      {{0, 0}, 0, 0, 0},  {{2, 3}, 1, 3, -4},   {{0, -1}, 1, -1, 0},  {{3, -2}, 4, -2, -2},
      {{5, 1}, 5, 1, -6}, {{2, -3}, 4, -3, -1}, {{-1, -1}, 0, -1, 1}, {{4, 4}, 2, 4, -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.cell));
    const Hex h = HexExtension::OffsetToCube(c.cell);
    EXPECT_EQ(h, Hex(c.q, c.r, c.s));
    EXPECT_EQ(HexExtension::CubeToOffset(h), c.cell);
  }
}

// Besides the round trip, this ties HexExtension to the general OffsetCoord conversion with ODD,
// so the two cannot drift apart unnoticed.
TEST(HexCubeConversion, RoundTripsAndMatchesOddRowOffsetOverAWindow) {
  for (int y = -7; y <= 7; ++y) {
    for (int x = -5; x <= 5; ++x) {
      const Vector2Int cell{x, y};
      SCOPED_TRACE(Text(cell));
      const Hex h = HexExtension::OffsetToCube(cell);
      EXPECT_EQ(HexExtension::CubeToOffset(h), cell);
      EXPECT_EQ(h, OffsetCoord::RoffsetToCube(OffsetCoord::ODD, OffsetCoord(x, y)));
      EXPECT_EQ(OffsetCoord::RoffsetFromCube(OffsetCoord::ODD, h), OffsetCoord(x, y));
    }
  }
}

TEST(HexLayout, OrientationConstants) {
  EXPECT_EQ(Layout::pointy.f0, std::sqrt(3.0));
  EXPECT_EQ(Layout::pointy.f1, std::sqrt(3.0) / 2.0);
  EXPECT_EQ(Layout::pointy.f2, 0.0);
  EXPECT_EQ(Layout::pointy.f3, 1.5);
  EXPECT_EQ(Layout::pointy.b0, std::sqrt(3.0) / 3.0);
  // The literals are 1/3 and 2/3 rounded to float and then widened to double. The comparison is
  // exact, so a table computed as 1.0 / 3.0 in double would fail here.
  EXPECT_EQ(Layout::pointy.b1, -0.3333333432674408);
  EXPECT_EQ(Layout::pointy.b3, 0.6666666865348816);
  EXPECT_EQ(Layout::pointy.start_angle, 0.5);
  EXPECT_EQ(Layout::flat.f0, 1.5);
  EXPECT_EQ(Layout::flat.f2, std::sqrt(3.0) / 2.0);
  EXPECT_EQ(Layout::flat.f3, std::sqrt(3.0));
  EXPECT_EQ(Layout::flat.b0, 0.6666666865348816);
  EXPECT_EQ(Layout::flat.b2, -0.3333333432674408);
  EXPECT_EQ(Layout::flat.b3, std::sqrt(3.0) / 3.0);
  EXPECT_EQ(Layout::flat.start_angle, 0.0);
}

// Cell (3,2) is q = 2, r = 2, so x = (sqrt(3) * 2 + sqrt(3) / 2 * 2) * 0.5 = 3 * 0.8660254 before
// the origin is added, and y = 1.5 * 2 * 0.5 = 1.5.
TEST(HexLayout, HexToPixelOfGameLayout) {
  struct Case {
    Vector2Int cell;
    Point origin;
    float px, py;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, 0.0f, 0.0f},        {{1, 0}, {0, 0}, 0.8660254f, 0.0f},
      {{0, 1}, {0, 0}, 0.4330127f, 0.75f}, {{0, -1}, {0, 0}, 0.4330127f, -0.75f},
      {{0, -2}, {0, 0}, 0.0f, -1.5f},      {{3, 2}, {-1.875, 0}, 3 * 0.8660254f - 1.875f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.cell));
    const engine::Vector2 p = HexExtension::HexToPixel(GameLayout(c.origin), c.cell);
    EXPECT_FLOAT_EQ(p.x, c.px);
    EXPECT_FLOAT_EQ(p.y, c.py);
  }
}

// Row spacing 0.75, column spacing sqrt(3)/2, odd rows shifted by sqrt(3)/4 towards +x.
TEST(HexLayout, SpacingOfRowsColumnsAndOddRowShift) {
  const Layout layout = GameLayout(Point(0.3, -0.2));
  for (int y = -4; y <= 4; ++y) {
    for (int x = -3; x <= 3; ++x) {
      SCOPED_TRACE(Text({x, y}));
      const engine::Vector2 p = HexExtension::HexToPixel(layout, {x, y});
      const engine::Vector2 right = HexExtension::HexToPixel(layout, {x + 1, y});
      // Subtracting the parity bit gives the even row at or just below y, for negative rows too:
      // -3 becomes -4 and -4 stays.
      const engine::Vector2 even = HexExtension::HexToPixel(layout, {x, y - (y & 1)});
      EXPECT_NEAR(right.x - p.x, 0.8660254, 1e-5);
      EXPECT_NEAR(p.y - 0.75 * y, -0.2, 1e-5);
      EXPECT_NEAR(p.x - even.x, (y & 1) ? 0.4330127 : 0.0, 1e-5);
    }
  }
}

TEST(HexLayout, PlaneRoundTripsThroughPixelToOffsetHex) {
  for (const Point origin : {Point(0, 0), Point(-1.875, 0), Point(2.5, -3.25)}) {
    const Layout layout = GameLayout(origin);
    for (int y = -6; y <= 6; ++y) {
      for (int x = -4; x <= 6; ++x) {
        SCOPED_TRACE(Text({x, y}));
        const engine::Vector2 p = HexExtension::HexToPixel(layout, {x, y});
        EXPECT_EQ(HexExtension::PixelToOffsetHex(layout, p), Vector2Int(x, y));
        // A point well inside the tile (a third of the way to a corner) stays in it.
        const Point corner = layout.HexCornerOffset((x + y + 6) % 6);
        // A corner is 0.5 from the centre, so this point is about 0.167 out, well inside the 0.433
        // from the centre to an edge. The corner varies with the cell, so the sweep probes
        // different sides.
        const engine::Vector2 inside(p.x + static_cast<float>(corner.x / 3), p.y + static_cast<float>(corner.y / 3));
        EXPECT_EQ(HexExtension::PixelToOffsetHex(layout, inside), Vector2Int(x, y));
        const Hex h = HexExtension::OffsetToCube({x, y});
        // The same trip in cube coordinates and without the narrowing to float; PixelToHex returns
        // a fractional hex, which needs HexRound before it can be compared.
        EXPECT_EQ(layout.PixelToHex(layout.HexToPixel(h)).HexRound(), h);
      }
    }
  }
}

// Plane y becomes world z, and the second argument becomes the world height y.
TEST(HexLayout, PlanePointToWorldPosition) {
  const engine::Vector3 w = HexExtension::PlaneToWorld({0.4330127f, -0.75f}, 1.5f);
  EXPECT_EQ(w.x, 0.4330127f);
  EXPECT_EQ(w.y, 1.5f);
  EXPECT_EQ(w.z, -0.75f);
}

// Corner i lies at 2 pi (start_angle - i) / 6. With the pointy start angle of 0.5 that is 30
// degrees for corner 0 and -30 for corner 1, so the corners run clockwise when +y points up.
TEST(HexLayout, CornersLieOnTheCircleStartingAtThirtyDegrees) {
  const Layout layout = GameLayout(Point(1, 2));
  const Point first = layout.HexCornerOffset(0);
  EXPECT_NEAR(first.x, 0.5 * std::cos(std::numbers::pi / 6), 1e-12);
  EXPECT_NEAR(first.y, 0.5 * std::sin(std::numbers::pi / 6), 1e-12);
  const Hex h(1, -2, 1);
  const Point centre = layout.HexToPixel(h);
  const std::vector<Point> corners = layout.PolygonCorners(h);
  ASSERT_EQ(corners.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const double angle = 2 * std::numbers::pi * (0.5 - i) / 6;
    EXPECT_NEAR(corners[i].x - centre.x, 0.5 * std::cos(angle), 1e-9) << i;
    EXPECT_NEAR(corners[i].y - centre.y, 0.5 * std::sin(angle), 1e-9) << i;
  }
}

// Hex (0,1,-1) at size 2 lies sqrt(3) / 2 * 2 = sqrt(3) to the right of the new origin and 1.5 * 2
// = 3 above it, so both updates must take effect on a layout already built.
TEST(HexLayout, UpdatesAndOrientationSetters) {
  Layout layout = GameLayout();
  layout.UpdateOrigin(1.5, -2);
  layout.UpdateSize(2.0f);
  const Point p = layout.HexToPixel(Hex(0, 1, -1));
  EXPECT_DOUBLE_EQ(p.x, 1.5 + std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(p.y, -2 + 3.0);

  Orientation o;
  // Each setter changes o and returns it as it stands, and the results are stored as copies. Hence
  // f still has b0 = 0 after B has run, while b keeps the f0 = 1 set by F.
  const Orientation f = o.F(1, 2, 3, 4);
  const Orientation b = o.B(5, 6, 7, 8);
  const Orientation a = o.Angle(0.25);
  EXPECT_EQ(f.f3, 4.0);
  EXPECT_EQ(f.b0, 0.0);
  EXPECT_EQ(b.f0, 1.0);
  EXPECT_EQ(b.b3, 8.0);
  EXPECT_EQ(a.start_angle, 0.25);
  EXPECT_EQ(o.b1, 6.0);
  EXPECT_EQ(o.start_angle, 0.25);
}

// Each path-finding direction i points at 60 - 60 i degrees from +x towards +y, one tile away.
TEST(HexNeighbourTables, PathDirectionsPointRoundTheTileOnThePlane) {
  const Layout layout = GameLayout();
  for (const Vector2Int cell : {Vector2Int{2, 2}, Vector2Int{2, 1}, Vector2Int{3, -1}, Vector2Int{3, -2}}) {
    // The neighbour offsets depend on the row's parity, because odd rows are shifted. The four
    // cells cover even and odd rows on both sides of zero.
    const auto& offsets = HexPathNode::Direction[static_cast<std::size_t>(cell.y & 1)];
    const engine::Vector2 p = HexExtension::HexToPixel(layout, cell);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(Text(cell) + " direction " + std::to_string(i));
      const Vector2Int n{cell.x + offsets[i].x, cell.y + offsets[i].y};
      const engine::Vector2 q = HexExtension::HexToPixel(layout, n);
      // Direction 0 is at 60 degrees, which is (0.433, 0.75) on the plane; direction 1 is straight
      // along +x and later ones go on clockwise.
      const double angle = (60.0 - 60.0 * i) * std::numbers::pi / 180.0;
      EXPECT_NEAR(q.x - p.x, 0.8660254 * std::cos(angle), 1e-5);
      EXPECT_NEAR(q.y - p.y, 0.8660254 * std::sin(angle), 1e-5);
      EXPECT_EQ(HexExtension::OffsetToCube(cell).Distance(HexExtension::OffsetToCube(n)), 1);
    }
  }
}

TEST(HexNeighbourTables, UnusedExtensionTableHoldsItsOwnOrder) {
  const Vector2Int even[] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}};
  const Vector2Int odd[] = {{1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(HexExtension::HexNeighborOffsets[0][i], even[i]) << i;
    EXPECT_EQ(HexExtension::HexNeighborOffsets[1][i], odd[i]) << i;
  }
}

// A cube coordinate is valid only when q + r + s = 0, and the constructor throws rather than
// adjust a component.
TEST(HexCube, ConstructorChecksTheInvariant) {
  EXPECT_EQ(ThrownMessage([] { Hex(1, 1, 1); }), "q + r + s must be 0");
  EXPECT_EQ(ThrownMessage([] { Hex(0, 0, 1); }), "q + r + s must be 0");
  EXPECT_NO_THROW(Hex(3, -5, 2));
}

// RotateLeft maps (q, r, s) to (-s, -q, -r), and RotateRight maps it to (-r, -s, -q). Distance is
// the length of the difference: a - b = (-2, 4, -2), and (2 + 4 + 2) / 2 = 4.
TEST(HexCube, Arithmetic) {
  const Hex a(1, -3, 2);
  const Hex b(3, -7, 4);
  EXPECT_EQ(a.Add(b), Hex(4, -10, 6));
  EXPECT_EQ(a.Subtract(b), Hex(-2, 4, -2));
  EXPECT_EQ(a.Scale(2), Hex(2, -6, 4));
  EXPECT_EQ(a.RotateLeft(), Hex(-2, -1, 3));
  EXPECT_EQ(a.RotateRight(), Hex(3, -2, -1));
  EXPECT_EQ(a.RotateLeft().RotateRight(), a);
  EXPECT_EQ(Hex::Direction(2), Hex(0, -1, 1));
  EXPECT_EQ(Hex(1, -2, 1).Neighbor(2), Hex(1, -3, 2));
  EXPECT_EQ(Hex(1, -2, 1).DiagonalNeighbor(3), Hex(-1, -1, 2));
  EXPECT_EQ(Hex(3, -7, 4).Length(), 7);
  EXPECT_EQ(Hex(3, -7, 4).Distance(Hex(0, 0, 0)), 7);
  EXPECT_EQ(a.Distance(b), 4);
  // Direction numbers run from 0 to 5 and are not wrapped, so callers must reduce them first.
  EXPECT_THROW(Hex::Direction(6), std::out_of_range);
  EXPECT_THROW(a.Neighbor(-1), std::out_of_range);
  EXPECT_THROW(a.DiagonalNeighbor(6), std::out_of_range);
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(Hex::directions[d].Length(), 1) << d;
    EXPECT_EQ(Hex::diagonals[d].Length(), 2) << d;
    // Diagonal d is the sum of directions d and d + 1, so the two tables must be reordered
    // together.
    EXPECT_EQ(Hex::directions[d].Add(Hex::directions[(d + 1) % 6]), Hex::diagonals[d]) << d;
  }
}

TEST(HexCube, ExtremeValuesWrapInsteadOfOverflowing) {
  const Hex big(2147483647, -2147483647, 0);
  // Only q overflows here: 2147483647 + 1 wraps to INT32_MIN. The result still passes the
  // constructor's check because INT32_MIN + INT32_MIN wraps to 0.
  EXPECT_EQ(big.Add(Hex(1, -1, 0)), Hex(INT32_MIN, INT32_MIN, 0));
  // Row 7 shifts the column by 3, so q wraps to 2147483645 on the way out and adding the 3 wraps
  // it back.
  EXPECT_EQ(HexExtension::CubeToOffset(HexExtension::OffsetToCube({INT32_MIN, 7})), Vector2Int(INT32_MIN, 7));
}

// Each component is rounded, then the one with the largest error is recomputed from the other two
// to restore the zero sum. (0.4, 0.3, -0.7) rounds to (0, 0, -1); q has the largest error, 0.4,
// and becomes 1. Ties matter as well: (2.5, -1.5, -1.0) rounds to (2, -2, -1), and with q and r
// both off by 0.5 it is r that is recomputed, to -1.
TEST(HexRounding, HalvesGoToEvenAndTheLargestErrorIsRecomputed) {
  struct Case {
    double q, r, s;
    Hex expected;
  };
  const Case cases[] = {
      {0.5, -0.5, 0.0, Hex(0, 0, 0)},  {2.5, -1.5, -1.0, Hex(2, -1, -1)}, {3.5, -3.5, 0.0, Hex(4, -4, 0)},
      {0.4, 0.3, -0.7, Hex(1, 0, -1)}, {1.2, -0.1, -1.1, Hex(1, 0, -1)},  {-0.6, -0.6, 1.2, Hex(-1, 0, 1)},
      {-2.5, 1.0, 1.5, Hex(-2, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.q) + " " + std::to_string(c.r) + " " + std::to_string(c.s));
    EXPECT_EQ(FractionalHex(c.q, c.r, c.s).HexRound(), c.expected);
  }
  // Values beyond the int range and NaN have no integer cell, so they must throw instead of being
  // converted.
  EXPECT_THROW(FractionalHex(3e9, -3e9, 0).HexRound(), std::out_of_range);
  EXPECT_THROW(FractionalHex(std::numeric_limits<double>::quiet_NaN(), 0, 0).HexRound(), std::out_of_range);
}

TEST(HexRounding, LerpAndLineDraw) {
  const FractionalHex l = FractionalHex(0, 0, 0).HexLerp(FractionalHex(4, -2, -2), 0.25);
  EXPECT_DOUBLE_EQ(l.q, 1.0);
  EXPECT_DOUBLE_EQ(l.r, -0.5);
  EXPECT_DOUBLE_EQ(l.s, -0.5);

  const std::vector<Hex> straight = FractionalHex::HexLinedraw(Hex(0, 0, 0), Hex(3, -3, 0));
  EXPECT_EQ(straight, (std::vector<Hex>{Hex(0, 0, 0), Hex(1, -1, 0), Hex(2, -2, 0), Hex(3, -3, 0)}));
  // The distance is 5, so the line has 6 cells, both ends included. The test asks for an unbroken
  // chain of neighbours and the right end, leaving the cells in between open.
  const std::vector<Hex> bent = FractionalHex::HexLinedraw(Hex(0, 0, 0), Hex(1, -5, 4));
  ASSERT_EQ(bent.size(), 6u);
  for (std::size_t i = 1; i < bent.size(); ++i) EXPECT_EQ(bent[i - 1].Distance(bent[i]), 1) << i;
  EXPECT_EQ(bent.back(), Hex(1, -5, 4));
  // Equal ends have distance 0, which must not become a division by zero in the step; the result
  // is that single cell.
  EXPECT_EQ(FractionalHex::HexLinedraw(Hex(2, -1, -1), Hex(2, -1, -1)), std::vector<Hex>{Hex(2, -1, -1)});
}

TEST(HexOffsetCoords, BothOffsetsRoundTripAndKnownValues) {
  struct Case {
    int offset;
    Hex h;
    OffsetCoord r, q;
  };
  // r: (q + (r + offset (r & 1)) / 2, r); q: (q, r + (q + offset (q & 1)) / 2), truncating.
  const Case cases[] = {
      {OffsetCoord::EVEN, Hex(1, 2, -3), OffsetCoord(2, 2), OffsetCoord(1, 3)},
      {OffsetCoord::ODD, Hex(1, 2, -3), OffsetCoord(2, 2), OffsetCoord(1, 2)},
      {OffsetCoord::EVEN, Hex(0, -1, 1), OffsetCoord(0, -1), OffsetCoord(0, -1)},
      {OffsetCoord::ODD, Hex(0, -1, 1), OffsetCoord(-1, -1), OffsetCoord(0, -1)},
      {OffsetCoord::EVEN, Hex(-3, 1, 2), OffsetCoord(-2, 1), OffsetCoord(-3, 0)},
      {OffsetCoord::ODD, Hex(-3, 1, 2), OffsetCoord(-3, 1), OffsetCoord(-3, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.h.q) + "," + std::to_string(c.h.r));
    EXPECT_EQ(OffsetCoord::RoffsetFromCube(c.offset, c.h), c.r);
    EXPECT_EQ(OffsetCoord::QoffsetFromCube(c.offset, c.h), c.q);
  }
  for (const int offset : {OffsetCoord::EVEN, OffsetCoord::ODD}) {
    for (int q = -4; q <= 4; ++q) {
      for (int r = -4; r <= 4; ++r) {
        // s is derived from q and r, since the Hex constructor rejects any other value.
        const Hex h(q, r, -q - r);
        EXPECT_EQ(OffsetCoord::RoffsetToCube(offset, OffsetCoord::RoffsetFromCube(offset, h)), h);
        EXPECT_EQ(OffsetCoord::QoffsetToCube(offset, OffsetCoord::QoffsetFromCube(offset, h)), h);
        EXPECT_EQ(DoubledCoord::QdoubledFromCube(h).QdoubledToCube(), h);
        EXPECT_EQ(DoubledCoord::RdoubledFromCube(h).RdoubledToCube(), h);
      }
    }
  }
  // Doubling spreads one axis to avoid the parity shift: (q, 2r + q) = (1, 5) by columns and (2q +
  // r, r) = (4, 2) by rows.
  EXPECT_EQ(DoubledCoord::QdoubledFromCube(Hex(1, 2, -3)), DoubledCoord(1, 5));
  EXPECT_EQ(DoubledCoord::RdoubledFromCube(Hex(1, 2, -3)), DoubledCoord(4, 2));
}

TEST(HexOffsetCoords, OtherOffsetsAreRefused) {
  const std::string message = "offset must be EVEN (+1) or ODD (-1)";
  EXPECT_EQ(ThrownMessage([] { OffsetCoord::RoffsetFromCube(0, Hex(0, 0, 0)); }), message);
  EXPECT_EQ(ThrownMessage([] { OffsetCoord::RoffsetToCube(2, OffsetCoord(0, 0)); }), message);
  EXPECT_EQ(ThrownMessage([] { OffsetCoord::QoffsetFromCube(-2, Hex(0, 0, 0)); }), message);
  EXPECT_EQ(ThrownMessage([] { OffsetCoord::QoffsetToCube(3, OffsetCoord(0, 0)); }), message);
}

// The pairs are axial (q, r), not board cells. From (0,0) to (2,-1) the differences are 2, -1 and
// -1, so the distance is 2; read as board cells the same pair would be 3 apart.
TEST(HexGridDistance, AxialPairs) {
  struct Case {
    Vector2Int a, b;
    int distance;
  };
  const Case cases[] = {
      {{0, 0}, {2, -1}, 2}, {{0, 0}, {1, 1}, 2}, {{0, 0}, {0, 0}, 0}, {{-3, 2}, {1, -1}, 4}, {{1, -1}, {-3, 2}, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(HexExtension::GridDistance(c.a, c.b), c.distance) << Text(c.a) << Text(c.b);
}

// A cell counts when its distance is strictly below the range, so range 1 is the centre alone and
// 0 or less is empty. The comparison includes the order: ascending x, then ascending y. Centres in
// rows 2, 3 and -1 cover both parities, whose neighbours lie in different columns.
TEST(HexAttackRange, CellsBelowTheRangeInWindowOrder) {
  struct Case {
    Vector2Int centre;
    int range;
    std::vector<Vector2Int> cells;
  };
  const std::vector<Case> cases = {
      {{4, 2}, 2, {{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}, {5, 2}}},
      {{4, 3}, 2, {{3, 3}, {4, 2}, {4, 3}, {4, 4}, {5, 2}, {5, 3}, {5, 4}}},
      {{1, -1}, 2, {{0, -1}, {1, -2}, {1, -1}, {1, 0}, {2, -2}, {2, -1}, {2, 0}}},
      {{4, 2}, 1, {{4, 2}}},
      {{4, 2}, 0, {}},
      {{4, 2}, -3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.centre) + " range " + std::to_string(c.range));
    EXPECT_EQ(HexExtension::FindAttackRange(c.centre, c.range), c.cells);
  }
  // Range 3: the cell, its 6 neighbours and the 12 cells of the second ring.
  const auto wide = HexExtension::FindAttackRange({2, -3}, 3);
  EXPECT_EQ(wide.size(), 19u);
  for (const Vector2Int c : wide)
    EXPECT_LT(HexExtension::OffsetToCube(c).Distance(HexExtension::OffsetToCube({2, -3})), 3) << Text(c);
}

}  // namespace
