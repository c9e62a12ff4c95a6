// Mesh colliders shaped as hex prisms: a ray just inside a tile's edge or corner hits that tile,
// one just outside hits the neighbour, although the boxes around neighbouring tiles overlap; side
// hits give the slanted face's normal; the prism follows its transform and is read from data.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/physics/Physics.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::MeshCollider;
using engine::MeshColliderShape;
using engine::Physics;
using engine::Ray;
using engine::Vector3;
using engine::testutil::Near;

// A pointy-topped tile of circumradius 0.5: 0.866 wide (x), 1 long (z), 0.5 high.
constexpr float kWidth = 0.8660254f;
const Vector3 kTile{kWidth, 0.5f, 1.0f};

struct PickCase {
  std::string name;
  // Where a vertical ray from above meets the plane y = 0.
  float x = 0;
  float z = 0;
  // The tile it hits: "Centre", a neighbour, or "" for none.
  std::string picked;
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

// The centre tile and its six neighbours on the pointy layout (rows 0.75 apart, odd rows shifted).
class HexPrismPickTest : public PhysicsFixture, public ::testing::WithParamInterface<PickCase> {
 protected:
  HexPrismPickTest() {
    Tile("Centre", {0, 0});
    Tile("East", {kWidth, 0});
    Tile("West", {-kWidth, 0});
    Tile("NorthEast", {kWidth / 2, 0.75f});
    Tile("NorthWest", {-kWidth / 2, 0.75f});
    Tile("SouthEast", {kWidth / 2, -0.75f});
    Tile("SouthWest", {-kWidth / 2, -0.75f});
  }

  MeshCollider& Tile(const std::string& name, engine::Vector2 at) {
    auto o = te.Create(name);
    o->GetTransform().SetPosition({at.x, 0, at.y});
    auto& c = o->AddComponent<MeshCollider>();
    c.size = kTile;
    c.shape = MeshColliderShape::HexPrism;
    return c;
  }
};

TEST_P(HexPrismPickTest, AVerticalRayHitsTheTileWhoseHexagonHoldsThePoint) {
  const PickCase& c = GetParam();
  const auto hit = Physics::Raycast(Ray({c.x, 5, c.z}, {0, -1, 0}));
  if (c.picked.empty()) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform->GetSceneObject().Name(), c.picked);
  EXPECT_FLOAT_EQ(hit->distance, 4.75f) << "the top face at y = 0.25";
  EXPECT_TRUE(Near(hit->normal, {0, 1, 0}));
}

// Points 0.005 inside or outside the centre's edges, along the edge's normal.
constexpr float kIn = 0.005f;
const float kCos30 = std::sqrt(3.0f) / 2;

INSTANTIATE_TEST_SUITE_P(
    Edges, HexPrismPickTest,
    ::testing::Values(
        PickCase{.name = "Centre", .x = 0, .z = 0, .picked = "Centre"},
        PickCase{.name = "InsideTheEastEdge", .x = kWidth / 2 - kIn, .z = 0.1f, .picked = "Centre"},
        PickCase{.name = "OutsideTheEastEdge", .x = kWidth / 2 + kIn, .z = 0.1f, .picked = "East"},
        // The middle of the north-east edge, from (0, 0.5) to (0.433, 0.25); its normal is (0.5, 0.866).
        PickCase{.name = "InsideTheNorthEastEdge",
                 .x = kWidth / 4 - 0.5f * kIn,
                 .z = 0.375f - kCos30 * kIn,
                 .picked = "Centre"},
        PickCase{.name = "OutsideTheNorthEastEdge",
                 .x = kWidth / 4 + 0.5f * kIn,
                 .z = 0.375f + kCos30 * kIn,
                 .picked = "NorthEast"},
        // Inside the centre's box but beyond its north-east edge: a box would take the centre.
        PickCase{.name = "InTheBoxCornerOfTheNeighbour", .x = 0.3f, .z = 0.4f, .picked = "NorthEast"},
        PickCase{.name = "InsideTheNorthCorner", .x = 0, .z = 0.5f - kIn, .picked = "Centre"},
        PickCase{.name = "BeyondTheNorthCornerBetweenTwoNeighbours", .x = kIn, .z = 0.5f + kIn, .picked = "NorthEast"},
        // The corner (0.433, 0.25) is shared by the centre, east and north-east tiles.
        PickCase{.name = "InsideTheEastCornerTowardsTheCentre",
                 .x = kWidth / 2 - kCos30 * kIn,
                 .z = 0.25f - 0.5f * kIn,
                 .picked = "Centre"},
        PickCase{.name = "PastTheEastCornerTowardsTheEast",
                 .x = kWidth / 2 + kCos30 * kIn,
                 .z = 0.25f - 0.5f * kIn,
                 .picked = "East"},
        PickCase{
            .name = "PastTheEastCornerTowardsTheNorthEast", .x = kWidth / 2, .z = 0.25f + kIn, .picked = "NorthEast"},
        PickCase{.name = "InsideTheSouthWestEdge",
                 .x = -kWidth / 4 + 0.5f * kIn,
                 .z = -0.375f + kCos30 * kIn,
                 .picked = "Centre"},
        PickCase{.name = "OutsideTheSouthWestEdge",
                 .x = -kWidth / 4 - 0.5f * kIn,
                 .z = -0.375f - kCos30 * kIn,
                 .picked = "SouthWest"},
        PickCase{.name = "BeyondEveryTile", .x = 3, .z = 3, .picked = ""}),
    [](const auto& p) { return p.param.name; });

class HexPrismColliderTest : public PhysicsFixture {};

TEST_F(HexPrismColliderTest, ASideRayMeetsTheSlantedFaceWithItsNormal) {
  auto o = te.Create("Tile");
  auto& c = o->AddComponent<MeshCollider>();
  c.size = kTile;
  c.shape = MeshColliderShape::HexPrism;
  // Along +x at z = 0.45 the hexagon spans |x| <= 0.0866 (the north-west face).
  auto hit = Physics::Raycast(Ray({-2, 0, 0.45f}, {1, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -0.0866025f, 1e-5);
  EXPECT_TRUE(Near(hit->normal, Vector3(-0.5f, 0, kCos30).Normalized()));
  // The box form of the same collider is met at its side.
  c.shape = MeshColliderShape::Box;
  hit = Physics::Raycast(Ray({-2, 0, 0.45f}, {1, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -kWidth / 2, 1e-5);
  EXPECT_TRUE(Near(hit->normal, {-1, 0, 0}));
}

TEST_F(HexPrismColliderTest, FollowsItsTransformAndMissesFromInside) {
  auto parent = te.Create("Island");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto o = te.Create("Tile", engine::MakeRef(parent->GetTransform()));
  o->GetTransform().SetLocalPosition({0, 0, 1});  // world (10, 0, 2)
  auto& c = o->AddComponent<MeshCollider>();
  c.size = kTile;
  c.center = {0, -0.25f, 0};  // top face at the tile's origin
  c.shape = MeshColliderShape::HexPrism;

  // Scaled twice: the corner lies 1 unit north of the centre, the slanted edge's middle at
  // (10.433, 2.75).
  auto hit = Physics::Raycast(Ray({10, 5, 2.99f}, {0, -1, 0}));
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 5.0f);
  EXPECT_FALSE(Physics::Raycast(Ray({10.6f, 5, 2.9f}, {0, -1, 0}))) << "beyond the scaled north-east edge";
  EXPECT_TRUE(Physics::Raycast(Ray({10.42f, 5, 2.74f}, {0, -1, 0})));
  EXPECT_FALSE(Physics::Raycast(Ray({10, -0.5f, 2}, {0, -1, 0}))) << "a ray starting inside misses";
  EXPECT_TRUE(Near(c.Bounds().extents, {kWidth, 0.5f, 1}));
}

TEST_F(HexPrismColliderTest, TheShapeIsReadFromPrefabs) {
  ASSERT_TRUE(te.Assets().AddPrefab("Tile", R"({"format": 1, "root": {"name": "Tile", "components": [
      {"type": "MeshCollider", "fields": {"size": [0.866, 0.5, 1], "shape": "HexPrism"}}]}})"));
  auto tile = te.Instantiate("Tile");
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->GetComponent<MeshCollider>()->shape, MeshColliderShape::HexPrism);
  EXPECT_FALSE(Physics::Raycast(Ray({0.3f, 5, 0.4f}, {0, -1, 0}))) << "the box corner beyond the hexagon";
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace enginetest
