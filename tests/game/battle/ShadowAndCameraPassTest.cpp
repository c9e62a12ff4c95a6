// The planar shadow's material parameters and the camera's optional image pass.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/TestEngine.h"
#include "game/battle/CameraOverlapRender.h"
#include "game/battle/PlayerShadow.h"

namespace battletest {
namespace {

class ShadowTest : public ::testing::Test {
 protected:
  engine::test::TestEngine te;
};

// Three renderers sit under the model, but only the two on active children are expected in the
// list. Their order is by renderer type and not by child order: Cloth comes before Body in the
// prefab, yet Body's skinned mesh is listed first.
TEST_F(ShadowTest, EveryActiveRendererOfTheModelGetsTheShadowOfItsPlace) {
  te.Assets().AddAsset("Skin", std::make_unique<engine::Material>("Skin"));
  te.Assets().AddAsset("Cloth", std::make_unique<engine::Material>("Cloth"));
  ASSERT_TRUE(te.Assets().AddPrefab("Shadowed", R"({"format": 1, "root": {"name": "Shadowed",
    "components": [{"type": "PlayerShadow", "fields": {"lightDirection": {"ref": "Light"}}}],
    "children": [{"name": "Light", "transform": {"localEuler": [90, 0, 0]}},
                 {"name": "Cloth", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Cloth"}]}}]},
                 {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {"sharedMaterials": [{"asset": "Skin"}]}}]},
                 {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Skin"}]}}]}]}})"));
  engine::Ref<engine::SceneObject> model = te.Instantiate("Shadowed");
  ASSERT_TRUE(model);
  model->GetTransform().SetPosition({3, 2, 5});
  PlayerShadow& shadow = *model->GetComponent<PlayerShadow>();
  // No step has run yet, so the list is already filled by the time Instantiate returns. Asserting
  // the size here keeps the indexing below in bounds.
  ASSERT_EQ(shadow.mMatList.size(), 2u);
  EXPECT_EQ(shadow.mMatList[0]->Name(), "Skin (Instance)") << "skinned meshes first";
  EXPECT_EQ(shadow.mMatList[1]->Name(), "Cloth (Instance)");
  te.Step();
  const engine::Material& m = *shadow.mMatList[1];
  // The model stands at (3, 2, 5): x and z are passed on, while its height of 2 is replaced by 0.
  EXPECT_EQ(m.vectors.at("_WorldPos"), engine::Vector4(3, 0, 5, 0));
  const engine::Vector4 dir = m.vectors.at("_ShadowProjDir");
  // A pitch of 90 degrees turns forward (0, 0, 1) into (0, -1, 0). The rotation leaves rounding
  // noise, hence the tolerance.
  EXPECT_NEAR(dir.y, -1.f, 1e-5f) << "the light looks down";
  EXPECT_EQ(m.vectors.at("_ShadowPlane"), engine::Vector4(0, 1, 0, 0.1f));
  EXPECT_EQ(m.vectors.at("_ShadowFadeParams"), engine::Vector4(0, 1.5f, 0.7f, 0));
  EXPECT_FLOAT_EQ(m.floats.at("_ShadowFalloff"), 1.35f);
  EXPECT_EQ(te.Assets().Load<engine::Material>("Cloth")->vectors.count("_WorldPos"), 0u) << "the shared one untouched";
}

TEST_F(ShadowTest, WithoutALightNothingIsWritten) {
  te.Assets().AddAsset("M", std::make_unique<engine::Material>("M"));
  auto model = te.Create("Plain");
  model->AddComponent<engine::MeshRenderer>().SetSharedMaterial(te.Assets().Load<engine::Material>("M"));
  // The component joins after the renderer and its light reference is left unset.
  PlayerShadow& shadow = model->AddComponent<PlayerShadow>();
  te.Step();
  ASSERT_EQ(shadow.mMatList.size(), 1u);
  // The material is collected all the same; the missing light only stops the per-frame writes, so
  // its vector map stays empty.
  EXPECT_TRUE(shadow.mMatList[0]->vectors.empty());
}

TEST_F(ShadowTest, TheCameraPassAsksForDepthWhileEnabledAndCopiesTheImage) {
  auto cameraObject = te.Create("Camera");
  engine::Camera& camera = cameraObject->AddComponent<engine::Camera>();
  CameraOverlapRender& pass = cameraObject->AddComponent<CameraOverlapRender>();
  // Depth is requested as soon as the component is added, before any step, and withdrawn at once
  // when it is disabled.
  EXPECT_EQ(camera.DepthTexture(), engine::DepthTextureMode::Depth);
  pass.SetEnabled(false);
  EXPECT_EQ(camera.DepthTexture(), engine::DepthTextureMode::None);
  engine::Texture source(2, 2);
  // One distinct element is needed: two fresh textures of equal size could compare equal without
  // any copy.
  source.Pixels()[5] = 200;
  engine::Texture destination(2, 2);
  // The pass is still disabled here and is called directly, so the copy does not depend on the
  // enabled state.
  pass.OnRenderImage(source, destination);
  EXPECT_EQ(destination.Pixels(), source.Pixels());
}

}  // namespace
}  // namespace battletest
