// The camera types as scenes and prefabs use them: registered names and fields bound from data.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraController.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"
#include "game/presentation/camera/TerrainModule.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraPerspective;
using engine::Ref;
using engine::SceneObject;

// A registry lookup by an unknown name gives null. The check is an EXPECT that streams the name,
// so one run lists the missing names together instead of stopping at the first.
TEST(CameraKitTypesTest, EveryTypeIsRegisteredByItsFullName) {
  const engine::TypeRegistry& r = engine::TypeRegistry::Instance();
  // These strings are what scene and prefab data write as a component's "type", so renaming a
  // class without keeping its registered name breaks that data. Nested types are joined with a dot
  // like namespaces, as in TerrainModule.Mode, and types outside a namespace go by their bare
  // name.
  for (const char* name : {"Camkit.Cameras.CameraBase", "Camkit.Cameras.CameraPerspBase",
                           "Camkit.Cameras.CameraPerspective", "Camkit.Cameras.CameraBoundaries",
                           "Camkit.Cameras.CameraModeSwitcher", "Camkit.Designer.Inputs",
                           "Camkit.Designer.UI.ActionButton", "Camkit.Cameras.CameraBase.InputMap",
                           "Camkit.Events.CameraEvents.Action", "Camkit.Cameras.CameraOrthoBase",
                           "Camkit.Cameras.CameraIsometricOrtho", "Camkit.Cameras.CameraTopDownOrtho",
                           "Camkit.Cameras.CameraFree", "Camkit.Cameras.TerrainModule",
                           "Camkit.Cameras.TerrainModule.Mode", "CameraController", "OneFingerType", "FingersType",
                           "TouchType", "DemoMenu", "FPSFixer", "FocusOnClick", "HelpPopup", "OnClickMoveToPosition",
                           "OnClickSetResetValues", "TestChangeGroundHeight", "TapSelectable"}) {
    EXPECT_NE(r.Find(name), nullptr) << name;
  }
}

TEST(CameraKitTypesTest, APrefabSetsTheCameraAndItsBoundaries) {
  engine::test::TestEngine te;
  // The collider reference names "Area", a child that comes later in the same text. References can
  // therefore be resolved no earlier than when the whole tree exists.
  ASSERT_TRUE(te.Assets().AddPrefab("TouchCamera", R"({"format": 1, "root": {"name": "TouchCamera",
      "transform": {"localPosition": [0, 10, -10], "localEuler": [45, 0, 0]},
      "components": [
        {"type": "Camera", "fields": {"fieldOfView": 50}},
        {"type": "Camkit.Cameras.CameraBoundaries", "fields": {"type": "Circle", "mode": "CameraEdges",
          "edgeElasticity": 0.5, "sphereCollider": {"ref": "Area"},
          "bounds": {"center": [1, 0, 1], "extents": [2, 0, 2]}}},
        {"type": "Camkit.Cameras.CameraPerspective", "fields": {"minMaxDistance": [2, 50],
          "oneFingerDrag": "Translate", "twoFingerDrag": "Translate", "focusEase": "Linear",
          "PitchMinMax": [10, 80], "enableTranslationInertia": true, "groundHeight": 1}}],
      "children": [{"name": "Area", "components": [{"type": "SphereCollider", "fields": {"radius": 40}}]}]}})"));
  Ref<SceneObject> o = te.Instantiate("TouchCamera");
  ASSERT_TRUE(o);
  Ref<CameraPerspective> camera = o->GetComponent<CameraPerspective>();
  ASSERT_TRUE(camera);
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0);
  // Unknown fields are expected to show up as warnings, so a misspelt field name in the prefab
  // text makes this loop fail.
  for (const engine::LogEntry& e : te.Logs().Entries()) {
    // Every field is known (the layer table may warn that it uses its built-in names).
    if (e.level == engine::LogLevel::Warning) {
      // rfind with start position 0 can match at index 0 and nowhere else, which makes this a
      // "starts with" test. Another text gives npos, and the failure then prints the warning.
      EXPECT_EQ(e.text.rfind("Layers:", 0), 0u) << e.text;
    }
  }
  EXPECT_EQ(camera->minMaxDistance, engine::Vector2(2, 50));
  EXPECT_EQ(camera->oneFingerDrag, Camkit::Cameras::CameraBase::InputMap::Translate);
  EXPECT_EQ(camera->focusEase, engine::tween::Ease::Linear);
  EXPECT_EQ(camera->PitchMinMax, engine::Vector2(10, 80));
  EXPECT_TRUE(camera->enableTranslationInertia);
  // The prefab gives the field of view to the Camera component and not to this one, so 50 can
  // arrive here just by being copied over at wake.
  EXPECT_EQ(camera->fov, 50.0f) << "the engine camera's, taken at wake";
  // No mode switcher sits on this object, so the camera works on its own. The rig with a switcher
  // below expects the opposite.
  EXPECT_TRUE(camera->standalone);
  // Woken after the tree was bound: the scene pose over ground height 1.
  EXPECT_TRUE(NearRel(camera->FinalOffset(), {0, 1, -1}));
  // From (0, 10, -10) at pitch 45 the view ray falls 9 units to height 1 and runs 9 units forward,
  // so it lands on (0, 1, -1) after 9 * sqrt(2), about 12.73. That lies inside the limits 2 to 50
  // and is not clamped. A wake before the fields were bound could not have used height 1.
  EXPECT_TRUE(NearRel(camera->FinalDistance(), 9 * std::sqrt(2.0f)));
  ASSERT_TRUE(camera->camBounds);
  const CameraBoundaries& bounds = *camera->camBounds;
  EXPECT_EQ(bounds.type, CameraBoundaries::Type::Circle);
  EXPECT_EQ(bounds.mode, CameraBoundaries::Mode::CameraEdges);
  EXPECT_EQ(bounds.edgeElasticity, 0.5f);
  // The data holds extents, which are half sizes, while this constructor takes the full size:
  // extents (2, 0, 2) become size (4, 0, 4).
  EXPECT_EQ(bounds.bounds, engine::Bounds({1, 0, 1}, {4, 0, 4}));
  // Comparing the pointers shows that the reference reached the collider of this instance's own
  // child, not merely some collider of the right type.
  EXPECT_EQ(bounds.sphereCollider.Get(), o->GetTransform().Find("Area")->GetComponent<engine::SphereCollider>().Get());
  EXPECT_TRUE(camera->IsUsingCameraEdgeBoundaries());
}

// Every warning but the layer table's (which may use its built-in names).
void ExpectCleanBinding(engine::test::TestEngine& te) {
  // Errors are just counted, while warnings are looked at one by one, because a layer table
  // warning is allowed and an unknown field is not.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0);
  for (const engine::LogEntry& e : te.Logs().Entries()) {
    if (e.level == engine::LogLevel::Warning) {
      EXPECT_EQ(e.text.rfind("Layers:", 0), 0u) << e.text;
    }
  }
}

TEST(CameraKitTypesTest, APrefabPairsATopDownAndAPerspectiveCameraUnderTheSwitcher) {
  engine::test::TestEngine te;
  // The switcher is listed after both cameras. A camera woken as soon as it was created could not
  // find it, so the expectations below also prove that the object is completed before its parts
  // wake.
  ASSERT_TRUE(te.Assets().AddPrefab("Rig", R"({"format": 1, "root": {"name": "Rig",
      "transform": {"localPosition": [0, 10, 0], "localEuler": [90, 0, 0]},
      "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 7}},
        {"type": "Camkit.Cameras.CameraTopDownOrtho", "fields": {"defaultMode": true, "sizeMinMax": [2, 9],
          "fixedDistance": 30, "topDownRotation": 80, "twoFingerDrag": "Translate"}},
        {"type": "Camkit.Cameras.CameraPerspective", "fields": {"minMaxDistance": [4, 40]}},
        {"type": "Camkit.Cameras.CameraModeSwitcher"},
        {"type": "Camkit.Cameras.TerrainModule", "fields": {"mode": "FingersCenter", "maxDistance": 50,
          "layerMask": 256}}]}})"));
  Ref<SceneObject> o = te.Instantiate("Rig");
  ASSERT_TRUE(o);
  ExpectCleanBinding(te);
  const auto& top = *o->GetComponent<Camkit::Cameras::CameraTopDownOrtho>();
  const auto& switcher = *o->GetComponent<Camkit::Cameras::CameraModeSwitcher>();
  const auto& terrain = *o->GetComponent<Camkit::Cameras::TerrainModule>();
  EXPECT_EQ(top.sizeMinMax, engine::Vector2(2, 9));
  EXPECT_EQ(top.fixedDistance, 30.0f);
  // The size 7 is given to the engine camera alone and lies within sizeMinMax, 2 to 9, so it
  // arrives here unclamped.
  EXPECT_EQ(top.size, 7.0f) << "the engine camera's, taken at wake";
  // The pitch comes from topDownRotation, 80, and replaces the 90 degrees of the object's own
  // transform.
  EXPECT_TRUE(SameRotation(top.FinalRotation(), engine::Quaternion::Euler(80, 0, 0)));
  EXPECT_FALSE(top.standalone) << "woken after the whole object was bound";
  EXPECT_EQ(switcher.camOrtho.Get(), &top);
  // The top-down camera is the one marked with defaultMode, so the rig starts in orthographic
  // mode.
  EXPECT_TRUE(switcher.orthoMode);
  EXPECT_EQ(terrain.mode, Camkit::Cameras::TerrainModule::Mode::FingersCenter);
  EXPECT_EQ(terrain.maxDistance, 50.0f);
  EXPECT_EQ(terrain.layerMask, 256);
}

TEST(CameraKitTypesTest, APrefabSetsTheDragCamera) {
  engine::test::TestEngine te;
  ASSERT_TRUE(te.Assets().AddPrefab("DragCamera", R"({"format": 1, "root": {"name": "DragCamera",
      "components": [{"type": "Camera"},
        {"type": "CameraController", "fields": {"SCcamera": {"ref": ""}, "fingerType": "Move",
          "fingersType": "MoveAndRotate", "Moverange": 0.01}}]}})"));
  Ref<SceneObject> o = te.Instantiate("DragCamera");
  ASSERT_TRUE(o);
  ExpectCleanBinding(te);
  const CameraController& c = *o->GetComponent<CameraController>();
  // The field is typed as a camera, so the reference has to end at the Camera component of the
  // object and not at the object itself.
  EXPECT_EQ(c.SCcamera.Get(), o->GetComponent<engine::Camera>().Get());
  EXPECT_EQ(c.fingerType, OneFingerType::Move);
  EXPECT_EQ(c.fingersType, FingersType::MoveAndRotate);
  EXPECT_EQ(c.Moverange, 0.01f);
  // No frame has run and no finger has touched yet, so the last position still holds its marker
  // for "none".
  EXPECT_EQ(c.oldPos, CameraController::kNoPosition);
}

}  // namespace
}  // namespace cameratest
