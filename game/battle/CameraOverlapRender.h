#pragma once
// An optional full-screen material pass of a camera.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/IRenderImageHook.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"

class CameraOverlapRender : public engine::Behaviour, public engine::IRenderImageHook {
 public:
  engine::Ref<engine::Material> mat;
  bool enableMaterial = true;

  // Copies the image through `mat` when enableMaterial and mat exists, else unchanged.
  void OnRenderImage(const engine::Texture& source, engine::Texture& destination) override;

  static void Describe(engine::TypeBuilder<CameraOverlapRender>& t);

 protected:
  // The camera's depth texture mode: depth while enabled, none while disabled.
  void OnEnabled() override;
  void OnDisabled() override;
};
