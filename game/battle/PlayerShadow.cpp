/*
 * Feeds the values of a projected shadow to the materials of a model. Wake collects the materials
 * once into mMatList, and Update rewrites their values each frame so that the shadow follows the
 * object and the light. Renderers added later are left out until UpdateMaterial runs again.
 */
#include "game/battle/PlayerShadow.h"

#include "engine/math/Vector4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

template <class R>
void AddMaterials(PlayerShadow& shadow) {
  for (const engine::Ref<R>& renderer : shadow.GetComponentsInChildren<R>(false)) {
    if (R* r = renderer.Get()) shadow.mMatList.push_back(r->Material());
  }
}

}  // namespace

void PlayerShadow::Wake() {
  UpdateMaterial();
}

void PlayerShadow::Update() {
  UpdateShader();
}

void PlayerShadow::UpdateMaterial() {
  // Emptied first, so a repeated call does not list the same renderers twice.
  mMatList.clear();
  AddMaterials<engine::SkinnedMeshRenderer>(*this);
  AddMaterials<engine::MeshRenderer>(*this);
}

void PlayerShadow::UpdateShader() {
  const engine::Transform* light = lightDirection.Get();
  if (!light) return;
  const engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 forward = light->Forward();
  for (const engine::Ref<engine::Material>& entry : mMatList) {
    engine::Material* material = entry.Get();
    if (!material) continue;
    // Only x and z follow the object; its height is sent as 0, so a jump does not change this
    // value.
    material->vectors["_WorldPos"] = engine::Vector4(position.x, 0.f, position.z, 0.f);
    material->vectors["_ShadowProjDir"] = engine::Vector4(forward.x, forward.y, forward.z, 0.f);
    material->vectors["_ShadowPlane"] = engine::Vector4(0.f, 1.f, 0.f, 0.1f);
    material->vectors["_ShadowFadeParams"] = engine::Vector4(0.f, 1.5f, 0.7f, 0.f);
    material->floats["_ShadowFalloff"] = 1.35f;
  }
}

void PlayerShadow::Describe(engine::TypeBuilder<PlayerShadow>& t) {
  t.Base<engine::Behaviour>();
  t.Field("lightDirection", &PlayerShadow::lightDirection);
}
