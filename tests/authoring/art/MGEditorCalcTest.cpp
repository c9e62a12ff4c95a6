/*
 * Pins the arithmetic between grid cells and world positions, and the reading of a text grid into
 * cells, with results worked out by hand. An object is anchored at one corner cell and spreads
 * from there towards +x and -z, which is why z offsets are negative and the anchor has the lowest
 * x and the highest z. A setting gives cell size, gap and centre offset, and each calculation
 * takes it as an argument, so the calculation tests need no engine. Only the map loader works on
 * engine resources and its log, and so uses the authoring fixture.
 */
#include "tools/authoring/art/MGEditorCalc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/authoring/support/AuthoringFixture.h"
#include "tools/authoring/art/MapConfigHandler.h"

namespace authoring_test {
namespace {

using engine::Vector3;
using engine::Vector3Int;
using Velmora_Art::Integration::Scripts::MapConfigHandler;
using Velmora_Art::Integration::Scripts::MGEditorCalc;
using Velmora_Art::Integration::Scripts::MGEditorSetting;

// Compares each axis alone. The tolerance is tight: near 5 neighbouring floats are about 4.8e-7
// apart, so a result may be off by some two steps.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(MGEditorSettingTest, BuiltInMapIsFortyByFortyUnitCellsCentredOnTheirCells) {
  const MGEditorSetting s = MGEditorSetting::BuildIn();
  EXPECT_EQ(s.mapSize, Vector3Int(40, 1, 40));
  EXPECT_EQ(s.cellSize, Vector3(1, 1, 1));
  EXPECT_EQ(s.gap, Vector3(0, 0, 0));
  // Puts the centre of cell (0, 0, 0) half a cell to +x and half a cell to -z of the origin, so
  // the origin is a corner of that cell.
  EXPECT_EQ(s.centerOffset, Vector3(0.5f, 0, -0.5f));
  EXPECT_EQ(s.halfCellSize(), Vector3(0.5f, 0.5f, 0.5f));
  const MGEditorSetting plain;
  EXPECT_EQ(plain.mapSize, Vector3Int(1, 1, 1));
  EXPECT_EQ(plain.centerOffset, Vector3(0, 0, 0));
}

struct HitCase {
  std::string name;
  Vector3 world;
  Vector3Int cell;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class CalcHitPosition : public ::testing::TestWithParam<HitCase> {};

// The offset is taken off, half a cell is added away from zero, and the rest is cut off. For
// FarCell x: 10.9 - 0.5 = 10.4, then 10.9, cell 10; z: -7.2 + 0.5 = -6.7, then -7.2, cell -7.
// Values beyond int, and NaN, need a defined result because C++ leaves such a conversion
// undefined.
TEST_P(CalcHitPosition, FindsTheCellOfAWorldPoint) {
  EXPECT_EQ(MGEditorCalc::CalcHitPosition(GetParam().world, MGEditorSetting::BuildIn()), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CalcHitPosition,
    ::testing::Values(HitCase{"CentreOfCellZero", {0.5f, 0, -0.5f}, {0, 0, 0}},
                      // x: d = -0.7 gives -1.2 -> -1; y: d = 0 gives -0.5 -> 0; z: d = 0.7 gives 1.2 -> 1.
                      HitCase{"TruncatesTowardsZero", {-0.2f, 0, 0.2f}, {-1, 0, 1}},
                      HitCase{"FarCell", {10.9f, 2.4f, -7.2f}, {10, 2, -7}},
                      HitCase{"BeyondTheIntRangeStopsAtItsEnds", {1e12f, -1e12f, 0.5f}, {INT_MAX, INT_MIN, 1}},
                      HitCase{"NotANumberIsCellZero",
                              {std::numeric_limits<float>::quiet_NaN(), 0, -0.5f},
                              {0, 0, 0}}),
    [](const auto& p) { return p.param.name; });

TEST(MGEditorCalcTest, PlacesObjectsAndFindsTheirAnchorsAgain) {
  const MGEditorSetting s = MGEditorSetting::BuildIn();
  ExpectNear(MGEditorCalc::CalcWorldPosition({0, 0, 0}, s), {0.5f, 0, -0.5f});
  ExpectNear(MGEditorCalc::CalcWorldPosition(3, 1, -2, s), {3.5f, 1, -2.5f});
  // From the anchor's centre (0.5, -0.5) the middle of two cells is half a cell further on: 0.5 +
  // 0.5 = 1 in x and -0.5 - 0.5 = -1 in z.
  ExpectNear(MGEditorCalc::CalcPlacePosition({0, 0, 0}, {2, 1, 2}, s), {1.0f, 0, -1.0f});
  // Odd sizes halve in floats: a 3-wide object is centred on its middle cell.
  ExpectNear(MGEditorCalc::CalcPlacePosition({0, 0, 0}, {3, 1, 3}, s), {1.5f, 0, -1.5f});
  // Even and odd sizes crossed with anchors on both sides of zero, since halving and cutting
  // towards zero each go wrong in only some of these. The way back must give the exact anchor.
  for (const Vector3Int size : {Vector3Int(2, 1, 2), Vector3Int(3, 1, 1), Vector3Int(1, 1, 4), Vector3Int(5, 2, 3)}) {
    for (const Vector3Int anchor : {Vector3Int(0, 0, 0), Vector3Int(4, 0, -3), Vector3Int(-6, 0, 7)}) {
      const Vector3 centre = MGEditorCalc::CalcPlacePosition(anchor, size, s);
      EXPECT_EQ(MGEditorCalc::PlaceToIntPos(centre, size, s), anchor);
    }
  }
}

TEST(MGEditorCalcTest, GapsSpaceTheCellsButNotTheFootprint) {
  MGEditorSetting s;
  s.cellSize = {2, 1, 2};
  s.gap = {0.5f, 0, 0.5f};
  // The step from cell to cell is size plus gap, 2.5: 2 * 2.5 = 5 and -1 * 2.5 = -2.5, with no
  // centre offset in a plain setting.
  ExpectNear(MGEditorCalc::CalcWorldPosition({2, 0, -1}, s), {5, 0, -2.5f});
  // Two cells of 2 put the middle 1 away from the anchor's centre. Had the gap counted, it would
  // be 1.25.
  ExpectNear(MGEditorCalc::CalcPlacePosition({0, 0, 0}, {2, 1, 2}, s), {1, 0, -1});
  // 5.9 is 0.9 past the centre of cell 2, still within its half width of 1.
  EXPECT_EQ(MGEditorCalc::CalcHitPosition({5.9f, 0, -2.5f}, s), Vector3Int(2, 0, -1));
  ExpectNear(MGEditorCalc::CalcWorldSize({3, 1, 2}, s), {6, 1, 4});
}

TEST(MGEditorCalcTest, FootprintBoundsAndContainment) {
  // Both ends are inclusive: x runs from 3 to 3 + 2 - 1 = 4, z back from 5 to 5 - 3 + 1 = 3.
  const auto [min, max] = MGEditorCalc::CalcMinMax({3, 0, 5}, {2, 1, 3});
  EXPECT_EQ(min, Vector3Int(3, 0, 3));
  EXPECT_EQ(max, Vector3Int(4, 0, 5));
  EXPECT_TRUE(MGEditorCalc::InBounds(min, min, max));
  EXPECT_TRUE(MGEditorCalc::InBounds(max, min, max));
  EXPECT_TRUE(MGEditorCalc::InBounds({4, 0, 4}, min, max));
  // The three misses each leave the box on one axis only: above in x, below in z, above in y.
  EXPECT_FALSE(MGEditorCalc::InBounds({5, 0, 4}, min, max));
  EXPECT_FALSE(MGEditorCalc::InBounds({3, 0, 2}, min, max));
  EXPECT_FALSE(MGEditorCalc::InBounds({3, 1, 4}, min, max));

  const engine::Bounds box = MGEditorCalc::CalcBounds({3, 0, 5}, {2, 1, 3}, MGEditorSetting::BuildIn());
  // The middle of the covered cells' centres: x between 3.5 and 4.5, z between 4.5 and 2.5. The
  // extents are half the size, so 2 by 1 by 3 gives 1, 0.5 and 1.5.
  ExpectNear(box.center, {4.0f, 0, 3.5f});
  ExpectNear(box.extents, {1, 0.5f, 1.5f});
  // One past INT_MAX comes out as INT_MIN and one below INT_MIN as INT_MAX, so for such anchors
  // min is above max on that axis. Plain signed arithmetic would be undefined here.
  const auto [wrapMin, wrapMax] = MGEditorCalc::CalcMinMax({INT_MAX, 0, INT_MIN}, {2, 1, 2});
  EXPECT_EQ(wrapMax.x, INT_MIN);  // sums wrap instead of overflowing
  EXPECT_EQ(wrapMin.z, INT_MAX);
}

class MapConfigHandlerTest : public AuthoringTest {};

TEST_F(MapConfigHandlerTest, LoadConfigMapsTheTextGridOntoTheBuilderMap) {
  // Columns count up from x = -20 and lines down from z = 20, the corner of the 40 by 40 map.
  // Blank and non-numeric cells are left out but still take their place: "x" is skipped and 8
  // lands on -18, and the empty third line uses up z = 18. A 0 is a value and is kept; a leading
  // space and "\r\n" do no harm.
  AddResource("map1", "0, 5,a\r\n,-3\n\n1,2,3,4\n7,x,8");
  const auto values = MapConfigHandler::LoadConfig();
  const MapConfigHandler::CellValues expected{{{-20, 0, 20}, 0}, {{-19, 0, 20}, 5},  {{-19, 0, 19}, -3},
                                              {{-20, 0, 17}, 1}, {{-19, 0, 17}, 2},  {{-18, 0, 17}, 3},
                                              {{-17, 0, 17}, 4}, {{-20, 0, 16}, 7},  {{-18, 0, 16}, 8}};
  EXPECT_EQ(values, expected);
}

TEST_F(MapConfigHandlerTest, AMissingMapIsLoggedAndEmpty) {
  EXPECT_TRUE(MapConfigHandler::LoadConfig().empty());
  EXPECT_TRUE(Logs().ContainsSubstring(engine::LogLevel::Error, "map1"));
}

}  // namespace
}  // namespace authoring_test
