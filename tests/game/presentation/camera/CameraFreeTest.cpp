// The free camera's pan on the plane through the touched ground and the terrain module's ground
// height from a raycast.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scenes.h"
#include "game/presentation/camera/CameraFree.h"
#include "game/presentation/camera/TerrainModule.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraFree;
using Camkit::Cameras::TerrainModule;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using InputMap = Camkit::Cameras::CameraBase::InputMap;

const Vector2 kCentre(540, 960);

class GroundFixture : public CameraFixture {
 protected:
  // A box whose top face lies at `top`, centred on (x, z).
  Ref<SceneObject> MakeBlock(const std::string& name, float x, float z, float width, float top) {
    Ref<SceneObject> o = te.Create(name);
    // The collider is centred on its object, so half the height puts the base at y 0 and the top
    // face at `top`. With top = 3 the object sits at y 1.5 and the box spans 0 to 3.
    o->GetTransform().SetPosition({x, top / 2, z});
    o->AddComponent<engine::BoxCollider>().size = {width, top, width};
    return o;
  }
};

struct FreeCase {
  const char* name;
  bool withPlane;
};

void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

class FreeFixture : public GroundFixture {
 protected:
  // A hill of height 3 under the whole view and the free camera, set up as a scene (its fields
  // are set before it wakes).
  CameraFree& MakeFree(bool withPlane, int layerMask = engine::Layers::DefaultRaycastMask()) {
    // The builder copies `withPlane` and `layerMask` because it is stored with the scene and runs
    // later, when the scene is loaded. It also assigns `cameraObject`, so that member can only be
    // used after LoadSceneNow below.
    engine::Scenes::Register("Hill", 0, [=, this] {
      AddInputs();
      MakeBlock("Hill", 0, 0, 200, 3);
      Ref<SceneObject> plane = te.Create("Plane");
      // The pose aims at (0, 3, 0), a point on the hill's top face, so a set-up that finds the
      // hill measures a distance of 20. Measured down to height 0 along the same view axis, the
      // distance would be longer.
      cameraObject = MakeCameraObject({{0, 3, 0}, 45, 0, 20});
      CameraFree& c = cameraObject->AddComponent<CameraFree>();
      c.layerMask = layerMask;
      c.oneFingerDrag = InputMap::Translate;
      // The plane object exists in both variants and only this reference differs. A camera without
      // it has to report the error even though an object named "Plane" is in the scene.
      if (withPlane) c.plane = Ref<engine::Transform>(&plane->GetTransform());
    });
    te.LoadSceneNow("Hill");
    return *cameraObject->GetComponent<CameraFree>();
  }
};

class FreePanTest : public FreeFixture, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreePanTest, APanGrabsTheTouchedGroundAndDragsItAlong) {
  const FreeCase& c = GetParam();
  CameraFree& camera = MakeFree(c.withPlane);
  // Comparing the two flags checks both directions: the error must appear without a plane and must
  // be absent with one.
  EXPECT_EQ(te.Logs().ContainsSubstring(engine::LogLevel::Error, "CameraFree: no plane object"), !c.withPlane);
  EXPECT_TRUE(camera.isHitting) << "the set-up searched the ground at the view centre";
  EXPECT_TRUE(NearRel(camera.groundHeight, 3));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20)) << "measured from the hill top";
  te.Step();

  const Vector2 from(500, 800);
  const int finger = te.Input().Press(from);
  te.Step();
  // Taken before the finger moves, because GroundUnder works through the camera's current pose.
  // After the pan the same screen point lies over different ground.
  const Vector3 grabbed = GroundUnder(from, 3);
  EXPECT_TRUE(camera.isHitting);
  EXPECT_TRUE(NearRel(camera.hitInfo.point, grabbed));
  if (c.withPlane) {
    const engine::Transform& plane = SceneObject::Find("Plane")->GetTransform();
    EXPECT_TRUE(NearRel(plane.Position(), grabbed)) << "the plane is laid through the hit";
    // The plane object carries its normal on its forward axis. The hill top is level, so forward
    // has to point straight up.
    EXPECT_TRUE(NearRel(plane.Forward(), Vector3::Up())) << "along the hit's normal";
    EXPECT_EQ(camera.HeightScreenDepth.reference.Get(), &plane);
  }
  const Vector2 to(620, 1000);
  te.Input().Move(finger, to);
  te.Step();
  // The finger moved by (120, 200) pixels. Converting its new position through the moved camera
  // must give the old world point, which holds only if the camera shifted by exactly the drag on
  // the plane at height 3.
  EXPECT_TRUE(NearRel(GroundUnder(to, 3), grabbed)) << "the grabbed point follows the finger";
  EXPECT_TRUE(Finite(camera.FinalPosition()));

  te.Input().Release(finger);
  te.Step(2);
  EXPECT_FALSE(camera.isHitting) << "a frame without pan or wheel lets the hit go";
}

INSTANTIATE_TEST_SUITE_P(Free, FreePanTest,
                         ::testing::Values(FreeCase{"OnThePlaneObject", true}, FreeCase{"WithoutAPlaneObject", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(FreeFixture, APanThatStartsOverNothingDoesNotMove) {
  CameraFree& camera = MakeFree(true, 0);  // no layer set: the ray hits nothing
  te.Step();
  EXPECT_FALSE(camera.isHitting);
  const Vector3 position = CameraTransform().Position();
  const int finger = te.Input().Press({500, 800});
  te.Step();
  te.Input().Move(finger, {700, 1100});
  te.Step();
  EXPECT_FALSE(camera.isHitting);
  EXPECT_TRUE(NearRel(CameraTransform().Position(), position));
  // The fallback runs along the camera's forward axis, not along the ray through the given screen
  // point, although (500, 800) is off the view centre.
  EXPECT_TRUE(NearRel(camera.FindHitPoint({500, 800}),
                      position + CameraTransform().Forward() * 10)) << "no hit: ten units ahead";
}

struct TerrainCase {
  const char* name;
  TerrainModule::Mode mode;
  bool hill;        // a hill of height 3 under the whole view
  bool tower;       // a tower of height 5 under the finger only
  float expected;   // ground height after a frame
};

void PrintTo(const TerrainCase& c, std::ostream* os) { *os << c.name; }

class TerrainTest : public GroundFixture, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(TerrainTest, TheGroundHeightFollowsTheTerrainUnderTheChosenPoint) {
  const TerrainCase& c = GetParam();
  AddInputs();
  CameraPerspective& camera = MakePerspective({{}, 45, 0, 20});
  const Vector2 finger(540, 200);
  if (c.hill) MakeBlock("Hill", 0, 0, 200, 3);
  if (c.tower) {
    // The tower stands where the finger's ray crosses height 5, so that ray meets the middle of
    // its top face. The finger is low on the screen, which puts the tower nearer to the camera
    // than the ground at the view centre, and the centre ray passes above it.
    const Vector3 under = GroundUnder(finger, 5);
    MakeBlock("Tower", under.x, under.z, 3, 5);
  }
  // Added after the touch camera on the same object, because the module switches itself off when
  // it finds none.
  auto& terrain = cameraObject->AddComponent<TerrainModule>();
  terrain.mode = c.mode;
  terrain.layerMask = engine::Layers::DefaultRaycastMask();
  // The finger is pressed in the view centre cases too, so that they show it has no influence
  // there.
  te.Input().Press(finger);
  te.Step();
  EXPECT_TRUE(NearRel(camera.groundHeight, c.expected));
  EXPECT_TRUE(NearRel(camera.FinalOffset().y, c.expected));
  EXPECT_TRUE(NearRel(camera.HeightScreenDepth.distance, c.expected));
  // An expected height of 0 also stands for "nothing hit". A new case whose ray hits ground at
  // height 0 would not fit this check.
  EXPECT_EQ(terrain.isHitting, c.expected != 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Terrain, TerrainTest,
    ::testing::Values(TerrainCase{"ViewCentreOverAHill", TerrainModule::Mode::CameraCenter, true, false, 3},
                      TerrainCase{"ViewCentreIgnoresTheFinger", TerrainModule::Mode::CameraCenter, false, true, 0},
                      TerrainCase{"FingerOverATower", TerrainModule::Mode::FingersCenter, false, true, 5},
                      TerrainCase{"NothingHitKeepsTheHeight", TerrainModule::Mode::CameraCenter, false, false, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GroundFixture, ATerrainModuleWithoutATouchCameraStaysOff) {
  // The object gets an engine camera but no touch camera, which is the condition under test.
  cameraObject = MakeCameraObject({});
  auto& terrain = cameraObject->AddComponent<TerrainModule>();
  te.Step(2);
  EXPECT_FALSE(terrain.Enabled());
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "TerrainModule: 'TouchCamera' needs"));
}

}  // namespace
}  // namespace cameratest
