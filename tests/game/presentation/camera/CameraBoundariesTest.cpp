// The boundary area of the touch cameras: a rectangle captured once from a box collider, a
// circle from a sphere collider, edges inclusive; no collider, no clamp.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/test/TestEngine.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraBoundaries;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

enum class Shape { Rectangle, Circle };

// One call to ClampPointsXZ: clamped is the expected return value and inside the expected flag.
// The height of point is carried through unchanged in every case.
struct AreaCase {
  const char* name;
  Shape shape;
  Vector3 point;
  Vector3 clamped;
  bool inside;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class BoundariesTest : public ::testing::Test {
 protected:
  // Rectangle: a box 20 x 20 (x -10..10, z -10..10) raised to y 3..5. Circle: radius 5 on an
  // object scaled by 2 at the origin.
  CameraBoundaries& MakeArea(Shape shape) {
    // The collider object and the camera object are separate, so the area is reached only through
    // the references assigned below.
    Ref<SceneObject> area = te.Create("Area");
    auto& bounds = te.Create("TouchCamera")->AddComponent<CameraBoundaries>();
    if (shape == Shape::Rectangle) {
      // The box is 2 high and centred at y 4, hence y 3..5. The rectangle branch leaves type at
      // its default, while the circle branch sets it.
      area->GetTransform().SetPosition({0, 4, 0});
      box = &area->AddComponent<engine::BoxCollider>();
      box->size = {20, 2, 20};
      bounds.boxCollider = Ref<engine::BoxCollider>(box);
      bounds.bounderiesCollider = Ref<engine::Collider>(box);
    } else {
      // The scale doubles the collider's local radius of 5, so the expected points below lie on a
      // world radius of 10.
      area->GetTransform().SetLocalScale({2, 2, 2});
      auto& sphere = area->AddComponent<engine::SphereCollider>();
      sphere.radius = 5;
      bounds.type = CameraBoundaries::Type::Circle;
      bounds.sphereCollider = Ref<engine::SphereCollider>(&sphere);
    }
    return bounds;
  }

  engine::test::TestEngine te;
  // Set by the rectangle branch of MakeArea; it stays null in a test that builds only a circle.
  engine::BoxCollider* box = nullptr;
};

class AreaClampTest : public BoundariesTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaClampTest, MovesPointsHorizontallyIntoTheArea) {
  const AreaCase& c = GetParam();
  CameraBoundaries& bounds = MakeArea(c.shape);
  // Starts as the opposite of the expected flag, so the check fails if the call leaves the flag
  // unwritten.
  bool inside = !c.inside;
  EXPECT_TRUE(NearRel(bounds.ClampPointsXZ(c.point, inside, 0), c.clamped));
  EXPECT_EQ(inside, c.inside);
}

// The rectangle clamps x and z separately: (-12, -30) becomes (-10, -10). The circle pulls a point
// along its line to the centre: (30, 40) is 50 away, so it is scaled by 10/50 to (6, 8). The rim
// point (6, 8) is exactly 10 away and still counts as inside. The centre has no direction to scale
// along and must come back as it is.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, AreaClampTest,
    ::testing::Values(AreaCase{"RectangleBeyondX", Shape::Rectangle, {15, 7, 3}, {10, 7, 3}, false},
                      AreaCase{"RectangleCornerIsInside", Shape::Rectangle, {10, 7, 10}, {10, 7, 10}, true},
                      AreaCase{"RectangleBeyondBoth", Shape::Rectangle, {-12, -1, -30}, {-10, -1, -10}, false},
                      AreaCase{"RectangleInsideAtAnyHeight", Shape::Rectangle, {1, 50, -2}, {1, 50, -2}, true},
                      AreaCase{"CircleScaledRadius", Shape::Circle, {0, 3, 12}, {0, 3, 10}, false},
                      AreaCase{"CircleRimIsInside", Shape::Circle, {6, 1, 8}, {6, 1, 8}, true},
                      AreaCase{"CircleFarOut", Shape::Circle, {30, -2, 40}, {6, -2, 8}, false},
                      AreaCase{"CircleCentreStays", Shape::Circle, {0, 4, 0}, {0, 4, 0}, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BoundariesTest, TheRectangleIsCapturedOnceAndItsColliderSwitchedOff) {
  CameraBoundaries& bounds = MakeArea(Shape::Rectangle);
  bool inside = false;
  // The first clamp does the capture, and its last argument, 2, becomes the height of the stored
  // bounds.
  bounds.ClampPointsXZ({0, 0, 0}, inside, 2);
  EXPECT_FALSE(box->Enabled()) << "no longer intercepts raycasts";
  // This ray falls straight through the place of the box at y 3..5, so a hit would mean that the
  // collider still takes part in physics.
  EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({0, 20, 0}, {0, -1, 0})));
  EXPECT_TRUE(NearRel(bounds.bounds.center, {0, 2, 0})) << "flat at the ground height";
  EXPECT_EQ(bounds.bounds.extents.y, 0.0f);

  box->size = {4, 2, 4};  // ignored while the collider is off
  // 9 is within the captured half width of 10 but outside the new half width of 2, so the same
  // point tells the two captures apart.
  EXPECT_TRUE(NearRel(bounds.ClampPointsXZ({9, 0, 0}, inside, 0), {9, 0, 0}));
  box->SetEnabled(true);  // captured anew
  EXPECT_TRUE(NearRel(bounds.ClampPointsXZ({9, 0, 0}, inside, 0), {2, 0, 0}));
  EXPECT_FALSE(inside);
}

TEST_F(BoundariesTest, WithoutTheShapesColliderNothingIsClamped) {
  for (Shape shape : {Shape::Rectangle, Shape::Circle}) {
    CameraBoundaries& bounds = MakeArea(shape);
    // The type is swapped after the collider was assigned, so each shape asks for a collider that
    // was not set. An unclamped point is also reported as inside.
    bounds.type = shape == Shape::Rectangle ? CameraBoundaries::Type::Circle : CameraBoundaries::Type::Rectangle;
    bool inside = false;
    EXPECT_EQ(bounds.ClampPointsXZ({100, 1, 100}, inside, 0), Vector3(100, 1, 100));
    EXPECT_TRUE(inside);
  }
  CameraBoundaries& unknown = MakeArea(Shape::Circle);
  // 7 stands for a value with no matching shape; it must behave like a missing collider even
  // though a sphere is assigned.
  unknown.type = static_cast<CameraBoundaries::Type>(7);
  bool inside = false;
  EXPECT_EQ(unknown.ClampPointsXZ({100, 1, 100}, inside, 0), Vector3(100, 1, 100));
  EXPECT_TRUE(inside);
}

}  // namespace
}  // namespace cameratest
