/*
 * Declares the texture mode for a raw UI image, which fades by changing the image's own color
 * alpha.
 */
#pragma once

#include "baselib/webimage/BaseTextureLoaderDetails.h"
#include "engine/ui/RawImage.h"

namespace Com::Qarn::AppBase {

class RawImageLoaderDetails : public BaseTextureLoaderDetails {
 public:
  RawImageLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader, engine::Ref<engine::ui::RawImage> image,
                        bool nativeSize);
  using BaseTextureLoaderDetails::SetImage;

  void SetImage(engine::Ref<engine::Texture> texture) override;
  void LoadErrorImage() override;
  void SetTransparent() override { SetAlpha(0.0f); }
  void SetAlpha(float alpha);

  engine::Ref<engine::ui::RawImage> rawImage;
  // When true, SetImage resizes the image for the loading and error pictures too, not just for the
  // final one.
  bool setNativeSize = false;
};

}  // namespace Com::Qarn::AppBase
