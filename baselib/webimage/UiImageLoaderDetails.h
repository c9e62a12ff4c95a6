/*
 * Binds the sprite loader base to a UI image, so that sprites, the error picture and alpha changes
 * all end on the image given at construction.
 */
#pragma once

#include "baselib/webimage/BaseSpriteLoaderDetails.h"
#include "engine/ui/Image.h"

namespace Com::Qarn::AppBase {

class UiImageLoaderDetails : public BaseSpriteLoaderDetails {
 public:
  UiImageLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader, engine::Ref<engine::ui::Image> image,
                       bool nativeSize);
  using BaseSpriteLoaderDetails::SetImage;

  // Overriding one overload hides the base's others, hence the using declaration above.
  void SetImage(engine::Ref<engine::Sprite> sprite) override;
  void LoadErrorImage() override;
  void SetTransparent() override { SetAlpha(0.0f); }
  void SetAlpha(float alpha);

  engine::Ref<engine::ui::Image> uiImage;
  bool setNativeSize = false;
};

}  // namespace Com::Qarn::AppBase
