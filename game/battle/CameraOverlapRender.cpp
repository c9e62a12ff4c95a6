/*
 * Keeps the camera's depth texture in step with this component being enabled, and passes each
 * rendered image on through an optional material.
 */
#include "game/battle/CameraOverlapRender.h"

#include "engine/camera/Camera.h"
#include "engine/render/Graphics.h"

namespace {

// Does nothing when the object has no camera.
void SetDepthMode(CameraOverlapRender& pass, engine::DepthTextureMode mode) {
  if (engine::Camera* camera = pass.GetComponent<engine::Camera>().Get()) camera->SetDepthTexture(mode);
}

}  // namespace

void CameraOverlapRender::OnEnabled() {
  SetDepthMode(*this, engine::DepthTextureMode::Depth);
}

void CameraOverlapRender::OnDisabled() {
  SetDepthMode(*this, engine::DepthTextureMode::None);
}

void CameraOverlapRender::OnRenderImage(const engine::Texture& source, engine::Texture& destination) {
  // Read for each image, so toggling enableMaterial or replacing mat takes effect with the next
  // one.
  const engine::Material* material = enableMaterial ? mat.Get() : nullptr;
  engine::Graphics::Blit(source, destination, material);
}

void CameraOverlapRender::Describe(engine::TypeBuilder<CameraOverlapRender>& t) {
  t.Base<engine::Behaviour>();
  t.Field("mat", &CameraOverlapRender::mat);
  t.Field("enableMaterial", &CameraOverlapRender::enableMaterial);
}
