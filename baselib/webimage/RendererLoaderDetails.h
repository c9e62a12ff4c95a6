#pragma once
// Puts the texture on the renderer's own material as "_MainTex"; its alpha is that of "_Color".

#include "baselib/webimage/BaseTextureLoaderDetails.h"
#include "engine/render/Renderer.h"

namespace Com::Qarn::AppBase {

class RendererLoaderDetails : public BaseTextureLoaderDetails {
 public:
  RendererLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader, engine::Ref<engine::Renderer> renderer);
  using BaseTextureLoaderDetails::SetImage;

  void SetImage(engine::Ref<engine::Texture> texture) override;
  void LoadErrorImage() override;
  void SetTransparent() override { SetAlpha(0.0f); }
  void SetAlpha(float alpha);

  engine::Ref<engine::Renderer> renderer;
};

}  // namespace Com::Qarn::AppBase
