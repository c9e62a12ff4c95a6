/*
 * Base for modes that display sprites: loading takes the sprite path with transparency and
 * placeholder enabled, and textures are ignored.
 */
#pragma once

#include "baselib/webimage/BaseWebLoaderDetails.h"

namespace Com::Qarn::AppBase {

class BaseSpriteLoaderDetails : public BaseWebLoaderDetails {
 public:
  using BaseWebLoaderDetails::BaseWebLoaderDetails;
  using BaseWebLoaderDetails::SetImage;

  void LoadImage() override { FetchSprite(true); }
  void SetImage(engine::Ref<engine::Texture>) override {}
};

}  // namespace Com::Qarn::AppBase
