// Ray queries: the nearest hit with its point, normal and collider, ties to the collider made
// first, masks of named layers, the shapes turned and scaled by their transforms, what is never
// hit, and a tap on the screen point of a cell found through the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::BoxCollider;
using engine::Camera;
using engine::Collider;
using engine::Layers;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::Vector3;
using engine::testutil::Near;

// A box of depth 2 centred at z = 10 has its front face at 9, the distance at which this ray meets
// it in many tests below.
const Ray kAlongZ({0, 0, 0}, {0, 0, 1});

class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, GivesTheNearestHitWithinTheDistance) {
  // Made from the farthest to the nearest, so that taking the first collider made would give the
  // wrong answer.
  BoxCollider& far = Box("Far", {0, 0, 20}, {2, 2, 2});
  BoxCollider& middle = Box("Middle", {0, 0, 10}, {2, 2, 2});
  auto& nearest = Sphere("Near", {0, 0, 5}, 1);

  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &nearest);
  EXPECT_EQ(hit->transform.Get(), &nearest.GetTransform());
  // The sphere of radius 1 around z = 5 is entered at 5 - 1 = 4.
  EXPECT_FLOAT_EQ(hit->distance, 4.f);
  EXPECT_TRUE(Near(hit->point, {0, 0, 4}));
  EXPECT_TRUE(Near(hit->normal, {0, 0, -1}));

  // A disabled collider does not block what is behind it, so the ray goes on to the middle box and
  // its front face at 10 - 1 = 9.
  nearest.SetEnabled(false);
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &middle);
  EXPECT_FLOAT_EQ(hit->distance, 9.f);
  EXPECT_TRUE(Near(hit->normal, {0, 0, -1}));

  EXPECT_TRUE(Physics::Raycast(kAlongZ, 9.f)) << "the distance limit is inclusive";
  EXPECT_FALSE(Physics::Raycast(kAlongZ, 8.99f));

  // From the far side the far box is nearest, and its face turns towards the ray.
  hit = Physics::Raycast(Ray({0, 0, 40}, {0, 0, -3}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &far);
  // The direction given is three units long, yet the distance is in world units: from 40 to the
  // face at 20 + 1 = 21 it is 19, not a third of that.
  EXPECT_FLOAT_EQ(hit->distance, 19.f);
  EXPECT_TRUE(Near(hit->normal, {0, 0, 1}));
}

TEST_F(RaycastTest, EquallyNearHitsGoToTheColliderMadeFirst) {
  // This box is on layer 9 and the next on layer 8, so choosing by layer number would pick the
  // wrong one of the two.
  BoxCollider& first = Box("First", {0, 0, 10}, {2, 2, 2}, "Water");
  Box("Second", {0, 0, 10}, {4, 4, 2}, "Grid");  // same front face, made later
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &first);

  // A sphere touching the same face point, made later still, does not take it either.
  Sphere("Touching", {0, 0, 10}, 1);
  // The sphere is entered at 10 - 1 = 9 too, which makes it a tie of three between two kinds of
  // shape.
  hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &first);
}

struct MaskCase {
  const char* name;
  // A function and not a value, because the cases are built before the fixture has loaded the
  // shipped table. The names are looked up when the test body calls it.
  std::function<int()> mask;
  const char* hit;  // nullptr: nothing
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// Takes the scene builders from RaycastTest and just the parameter interface from GoogleTest,
// since TestWithParam would bring in a second Test base class.
class MaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, HitsOnlyTheLayersOfTheMask) {
  // The boxes stand in a row, nearest first, so an expected name also proves that the nearer ones
  // were passed: the ray must cross three boxes to reach "Plain".
  Box("Ignored", {0, 0, 2}, {1, 1, 1}, "IgnoreRaycast");
  Box("WaterBox", {0, 0, 5}, {1, 1, 1}, "Water");
  Box("GridBox", {0, 0, 10}, {1, 1, 1}, "Grid");
  Box("Plain", {0, 0, 15}, {1, 1, 1}, "Default");
  const auto hit = Physics::Raycast(kAlongZ, 1000.f, GetParam().mask());
  // Leaves before the name comparison below, which needs a string and not a null pointer.
  if (!GetParam().hit) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform->GetSceneObject().Name(), GetParam().hit);
}

// "EmptyLayer" and "Nothing" reach the same result in different ways: the first asks for a real
// layer on which no box stands, the second has a mask without a single bit.
INSTANTIATE_TEST_SUITE_P(
    Raycast, MaskTest,
    ::testing::Values(MaskCase{"Grid", [] { return Layers::Mask({"Grid"}); }, "GridBox"},
                      MaskCase{"GridAndWater",
                               [] {
                                 return Layers::Mask({"Grid", "Water"});
                               },
                               "WaterBox"},
                      MaskCase{"DefaultSkipsIgnoreRaycast", [] { return Layers::DefaultRaycastMask(); }, "WaterBox"},
                      MaskCase{"IgnoreRaycastAsked", [] { return Layers::Mask({"IgnoreRaycast"}); }, "Ignored"},
                      MaskCase{"DefaultLayer", [] { return Layers::Mask({"Default"}); }, "Plain"},
                      MaskCase{"EmptyLayer", [] { return Layers::Mask({"Boundary"}); }, nullptr},
                      MaskCase{"Nothing", [] { return 0; }, nullptr}),
    [](const auto& tc) { return std::string(tc.param.name); });

struct MissCase {
  const char* name;
  // Run on one collider once the scene is built. It is left empty where the ray or the distance
  // alone makes the case.
  std::function<void(RaycastTest&, Collider&)> change;
  Ray ray;
  float maxDistance;
  bool hits;
};
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class MissTest : public RaycastTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, HitsOnlyLiveEnabledActiveCollidersAhead) {
  const MissCase& c = GetParam();
  auto parent = te.Create("Parent");
  BoxCollider& box = Box("Box", {0, 0, 10}, {2, 2, 2});
  // The parent gives "ParentInactive" an object to switch off while the box and its own object
  // stay switched on.
  box.GetTransform().SetParent(parent->GetTransform());
  auto& ball = Sphere("Ball", {0, 0, -10}, 1);
  // Calling an empty std::function throws, so it is tested first. The cast gives both arms of the
  // choice the common type Collider.
  if (c.change)
    c.change(*this, std::string(c.name).find("Sphere") != std::string::npos ? static_cast<Collider&>(ball) : box);
  EXPECT_EQ(static_cast<bool>(Physics::Raycast(c.ray, c.maxDistance)), c.hits);
}

// NaN compares false with every number, so a test written the wrong way round would let it through
// as a distance or an origin. The cases expect no hit for either.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A ray that starts inside a shape or on its surface does not hit that shape, not even on its way
// out. The side face of the box at x = 1 is pinned from both sides: a ray at 1.01 misses and one
// at exactly 1 hits. "TooShort" stops at 8.5, half a unit before the front face.
INSTANTIATE_TEST_SUITE_P(
    Raycast, MissTest,
    ::testing::Values(
        MissCase{"BoxAhead", {}, kAlongZ, kInf, true},
        MissCase{"SphereBehind", {}, Ray({0, 0, 0}, {0, 0, -1}), kInf, true},
        MissCase{"Disabled", [](RaycastTest&, Collider& c) { c.SetEnabled(false); }, kAlongZ, kInf, false},
        MissCase{"ObjectInactive", [](RaycastTest&, Collider& c) { c.GetSceneObject().SetActive(false); }, kAlongZ,
                 kInf, false},
        MissCase{"ParentInactive",
                 [](RaycastTest&, Collider& c) { c.GetTransform().Parent()->GetSceneObject().SetActive(false); },
                 kAlongZ, kInf, false},
        MissCase{"Destroyed", [](RaycastTest&, Collider& c) { engine::DestroyImmediate(c); }, kAlongZ, kInf, false},
        MissCase{"StartsInsideBox", {}, Ray({0, 0, 10}, {0, 0, 1}), kInf, false},
        MissCase{"StartsOnTheBoxFace", {}, Ray({0, 0, 9}, {0, 0, 1}), kInf, false},
        MissCase{"StartsInsideSphere", {}, Ray({0, 0.5f, -10}, {0, 0, -1}), kInf, false},
        MissCase{"StartsOnTheSphere", {}, Ray({0, 0, -9}, {0, 0, -1}), kInf, false},
        MissCase{"PointsAway", {}, Ray({0, 0, 20}, {0, 0, 1}), kInf, false},
        MissCase{"PassesBeside", {}, Ray({1.01f, 0, 0}, {0, 0, 1}), kInf, false},
        MissCase{"GrazesTheEdge", {}, Ray({1, 0, 0}, {0, 0, 1}), kInf, true},
        MissCase{"TooShort", {}, kAlongZ, 8.5f, false}, MissCase{"NegativeDistance", {}, kAlongZ, -1.f, false},
        MissCase{"NaNDistance", {}, kAlongZ, kNaN, false},
        MissCase{"NoDirection", {}, Ray({0, 0, 0}, {0, 0, 0}), kInf, false},
        MissCase{"NaNOrigin", {}, Ray({kNaN, 0, 0}, {0, 0, 1}), kInf, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(RaycastTest, ShapesFollowTheirTransformsTurnAndScale) {
  // A unit box stretched to 2 along its x and turned 45 degrees about up: a ray along z at
  // x = 0.3 enters through its local -z face.
  BoxCollider& box = Box("Turned", {0, 0, 10}, {1, 1, 1});
  box.GetTransform().SetRotation(Quaternion::AngleAxis(45, Vector3::Up()));
  // The scale works along the box's own axes, before the turn: the half size along local x becomes
  // 0.5 * 2 = 1 and the one along local z stays 0.5.
  box.GetTransform().SetLocalScale({2, 1, 1});
  // Both the sine and the cosine of 45 degrees, about 0.7071.
  const float s = std::sqrt(0.5f);
  auto hit = Physics::Raycast(Ray({0.3f, 0, 0}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  // On that face lz = -0.5, so x = (2 lx - 0.5) s = 0.3 and z = 10 + (-0.5 - 2 lx) s.
  const float lx = (0.3f / s + 0.5f) / 2;
  // In numbers, lx = (0.4243 + 0.5) / 2 = 0.4621 and the distance is 10 - 1.4243 * 0.7071 = 8.993.
  // As lx is below 0.5, the point does lie on this face and not beyond its end.
  EXPECT_NEAR(hit->distance, 10 + (-0.5f - 2 * lx) * s, 1e-4f);
  // The local normal (0, 0, -1) turned by 45 degrees. The stretch does not bend it, because it
  // runs along x and the normal has no x part.
  EXPECT_TRUE(Near(hit->normal, {-s, 0, -s}, 1e-5f));
  EXPECT_TRUE(Near(hit->point, {0.3f, 0, hit->distance}, 1e-5f));

  // Its world box holds every turned corner.
  const engine::Bounds bounds = box.Bounds();
  EXPECT_TRUE(Near(bounds.center, {0, 0, 10}, 1e-5f));
  // The half sizes 1 and 0.5 each add their share to both axes: 1 * s + 0.5 * s = 1.5 s, about
  // 1.061.
  EXPECT_TRUE(Near(bounds.extents, {1.5f * s, 0.5f, 1.5f * s}, 1e-4f));
  // The centre is given in the box's own space. An offset along y is changed neither by a turn
  // about up nor by a y scale of 1.
  box.center = {0, 1, 0};
  EXPECT_TRUE(Near(box.Bounds().center, {0, 1, 10}, 1e-5f));

  // A sphere grows with the largest axis of its scale.
  auto& ball = Sphere("Ball", {0, 0, -10}, 0.5f);
  // The shape stays a sphere under an uneven scale: the radius is 0.5 * 3 = 1.5 in every
  // direction, so a ray along z meets it at 10 - 1.5 = 8.5 although the z scale is -2.
  ball.GetTransform().SetLocalScale({1, 3, -2});
  EXPECT_FLOAT_EQ(ball.WorldRadius(), 1.5f);
  hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}));
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 8.5f);
  EXPECT_TRUE(Near(hit->normal, {0, 0, 1}));

  // A mesh collider is the box it was authored to fill.
  auto slab = te.Create("Slab");
  slab->GetTransform().SetPosition({0, -3, 0});
  auto& mesh = slab->AddComponent<engine::MeshCollider>();
  // The top face lies at -3 + 0.25 = -2.75, which is 7.75 below the start of the ray at y = 5.
  mesh.size = {10, 0.5f, 10};
  hit = Physics::Raycast(Ray({2, 5, 1}, {0, -1, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &mesh);
  EXPECT_FLOAT_EQ(hit->distance, 7.75f);
  EXPECT_TRUE(Near(hit->normal, {0, 1, 0}));
  EXPECT_TRUE(Near(mesh.Bounds().extents, {5, 0.25f, 5}));

  // A transform scaled flat to nothing cannot be hit.
  slab->GetTransform().SetLocalScale({1, 0, 1});
  // The same ray hit the slab before it was flattened. A scale of zero has no inverse, so it
  // cannot be undone to bring a ray into the collider's own space.
  EXPECT_FALSE(Physics::Raycast(Ray({2, 5, 1}, {0, -1, 0})));
}

// A behaviour that finds the cell view under a press, three levels above the hit collider.
class CellPicker : public engine::Behaviour {
 public:
  std::string picked;

 protected:
  void Update() override {
    // Picks once per press, on the frame in which the button goes down.
    if (!engine::Input::ButtonDown(0)) return;
    auto camera = engine::Camera::Main();
    // Needs a main camera in the scene by the time of the press.
    const Ray ray = camera->ScreenToRay(engine::Input::PointerPosition());
    // The mask lets the ray pass other layers such as the water. On a miss the name picked earlier
    // is left as it was.
    if (auto hit = Physics::Raycast(ray, 1000.f, Layers::Mask({"Grid"})))
      picked = hit->transform->Parent()->Parent()->Parent()->GetSceneObject().Name();
  }
};

TEST_F(RaycastTest, ATapOnACellsScreenPointFindsItsView) {
  auto camObject = te.Create("TouchCamera");
  // From 10 up and 10 back, a pitch of 45 degrees aims the camera at the origin, where the cells
  // are.
  camObject->GetTransform().SetPositionAndRotation({0, 10, -10}, Quaternion::Euler(45, 0, 0));
  camObject->AddComponent<engine::Camera>().isMain = true;
  // The sea's top is at -0.5 + 0.5 = 0, while the cell boxes, 0.2 high, reach up to 0.1. That is
  // why the taps on cells aim at a height of 0.1.
  Box("Sea", {0, -0.5f, 0}, {100, 1, 100}, "Water");
  for (const char* cell : {"Cell_0_0", "Cell_3_1"}) {
    auto view = te.Create(cell);
    // Builds the chain of view, floor, tile and collider whose three steps CellPicker climbs
    // again.
    auto floor = te.Create("Floor", engine::Ref<engine::Transform>(&view->GetTransform()));
    auto tile = te.Create("Tile", engine::Ref<engine::Transform>(&floor->GetTransform()));
    auto top = te.Create("Collider", engine::Ref<engine::Transform>(&tile->GetTransform()));
    top->SetLayer(Layers::FromName("Grid"));
    top->AddComponent<BoxCollider>().size = {1.8f, 0.2f, 1.8f};
    // Moved after its children were added, so the hit depends on the collider following its
    // topmost parent.
    if (std::string(cell) == "Cell_3_1") view->GetTransform().SetPosition({3, 0, 1});
  }
  auto& picker = te.Create("Picker")->AddComponent<CellPicker>();

  te.Input().TapWorld({3, 0.1f, 1});
  te.Step();
  EXPECT_EQ(picker.picked, "Cell_3_1");
  te.Step();  // lifted
  // Off the middle of the cell but still on it, as the box reaches 0.9 to each side.
  te.Input().TapWorld({0.2f, 0.1f, -0.3f});
  te.Step(2);
  EXPECT_EQ(picker.picked, "Cell_0_0");
  // Cleared because a press that hits nothing would leave "Cell_0_0" standing.
  picker.picked.clear();
  te.Input().TapWorld({10, 0, 10});  // the sea: not on the grid layer
  te.Step(2);
  EXPECT_EQ(picker.picked, "");
}

TEST_F(RaycastTest, ClonesCarryTheirShapesCamerasAndSwitches) {
  auto rig = te.Create("Rig");
  auto& cam = rig->AddComponent<engine::Camera>();
  cam.isMain = true;
  cam.SetFieldOfView(35);
  cam.SetOrthographic(true);
  cam.SetOrthographicSize(7);
  cam.SetFarClipPlane(80);
  auto& box = rig->AddComponent<BoxCollider>();
  box.center = {0, 0, 1};
  box.size = {4, 4, 4};
  // Switched off before the copy, so that the ray at the end can tell whether the clone's box is
  // off as well.
  box.SetEnabled(false);
  auto& ball = rig->AddComponent<engine::SphereCollider>();
  ball.center = {0, 0, 10};
  ball.radius = 2;

  // The given position is that of the clone's object, so its sphere, 10 along z from there, is
  // centred at 110.
  auto clone = engine::Instantiate(*rig, engine::Vector3(0, 0, 100), Quaternion::Identity());
  auto cloneCam = clone->GetComponent<engine::Camera>();
  ASSERT_TRUE(cloneCam);
  EXPECT_TRUE(cloneCam->isMain);
  EXPECT_FLOAT_EQ(cloneCam->FieldOfView(), 35.f);
  EXPECT_TRUE(cloneCam->Orthographic());
  EXPECT_FLOAT_EQ(cloneCam->OrthographicSize(), 7.f);
  EXPECT_FLOAT_EQ(cloneCam->FarClipPlane(), 80.f);
  auto cloneBox = clone->GetComponent<BoxCollider>();
  ASSERT_TRUE(cloneBox);
  EXPECT_FALSE(cloneBox->Enabled());
  EXPECT_EQ(cloneBox->size, Vector3(4, 4, 4));
  EXPECT_EQ(Camera::Main().Get(), &cam) << "the original was made first";

  // The clone's sphere sits 110 units out and is the one a ray from 50 meets first.
  const auto hit = Physics::Raycast(Ray({0, 0, 50}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform->GetSceneObject().Name(), "Rig(Clone)");
  // The sphere is entered at 110 - 2 = 108, which is 58 from the start. The clone's box spans 99
  // to 103 and would be hit at 49 if its switch had not been copied.
  EXPECT_FLOAT_EQ(hit->distance, 58.f);
}

}  // namespace
}  // namespace enginetest
