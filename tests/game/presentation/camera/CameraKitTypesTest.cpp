// The camera types as scenes and prefabs use them: registered names and fields bound from data.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraPerspective;
using engine::Ref;
using engine::SceneObject;

TEST(CameraKitTypesTest, EveryTypeIsRegisteredByItsFullName) {
  const engine::TypeRegistry& r = engine::TypeRegistry::Instance();
  for (const char* name : {"Camkit.Cameras.CameraBase", "Camkit.Cameras.CameraPerspBase",
                           "Camkit.Cameras.CameraPerspective", "Camkit.Cameras.CameraBoundaries",
                           "Camkit.Cameras.CameraModeSwitcher", "Camkit.Designer.Inputs",
                           "Camkit.Designer.UI.ActionButton", "Camkit.Cameras.CameraBase.InputMap",
                           "Camkit.Events.CameraEvents.Action"}) {
    EXPECT_NE(r.Find(name), nullptr) << name;
  }
}

TEST(CameraKitTypesTest, APrefabSetsTheCameraAndItsBoundaries) {
  engine::test::TestEngine te;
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
  for (const engine::LogEntry& e : te.Logs().Entries()) {
    // Every field is known (the layer table may warn that it uses its built-in names).
    if (e.level == engine::LogLevel::Warning) {
      EXPECT_EQ(e.text.rfind("Layers:", 0), 0u) << e.text;
    }
  }
  EXPECT_EQ(camera->minMaxDistance, engine::Vector2(2, 50));
  EXPECT_EQ(camera->oneFingerDrag, Camkit::Cameras::CameraBase::InputMap::Translate);
  EXPECT_EQ(camera->focusEase, engine::tween::Ease::Linear);
  EXPECT_EQ(camera->PitchMinMax, engine::Vector2(10, 80));
  EXPECT_TRUE(camera->enableTranslationInertia);
  EXPECT_EQ(camera->fov, 50.0f) << "the engine camera's, taken at wake";
  EXPECT_TRUE(camera->standalone);
  // Woken after the tree was bound: the scene pose over ground height 1.
  EXPECT_TRUE(NearRel(camera->FinalOffset(), {0, 1, -1}));
  EXPECT_TRUE(NearRel(camera->FinalDistance(), 9 * std::sqrt(2.0f)));
  ASSERT_TRUE(camera->camBounds);
  const CameraBoundaries& bounds = *camera->camBounds;
  EXPECT_EQ(bounds.type, CameraBoundaries::Type::Circle);
  EXPECT_EQ(bounds.mode, CameraBoundaries::Mode::CameraEdges);
  EXPECT_EQ(bounds.edgeElasticity, 0.5f);
  EXPECT_EQ(bounds.bounds, engine::Bounds({1, 0, 1}, {4, 0, 4}));
  EXPECT_EQ(bounds.sphereCollider.Get(), o->GetTransform().Find("Area")->GetComponent<engine::SphereCollider>().Get());
  EXPECT_TRUE(camera->IsUsingCameraEdgeBoundaries());
}

}  // namespace
}  // namespace cameratest
