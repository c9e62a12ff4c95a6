/*
 * Declares the sprite mode for a sprite renderer; loading itself is inherited.
 */
#pragma once

#include "baselib/webimage/BaseSpriteLoaderDetails.h"
#include "engine/render/SpriteRenderer.h"

namespace Com::Qarn::AppBase {

class SpriteRendererLoaderDetails : public BaseSpriteLoaderDetails {
 public:
  SpriteRendererLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader, engine::Ref<engine::SpriteRenderer> renderer);
  using BaseSpriteLoaderDetails::SetImage;

  // This override alone would hide the inherited texture overload, so the using-declaration above
  // keeps both callable on this type.
  void SetImage(engine::Ref<engine::Sprite> sprite) override;
  void LoadErrorImage() override;
  void SetTransparent() override { SetAlpha(0.0f); }
  void SetAlpha(float alpha);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace Com::Qarn::AppBase
