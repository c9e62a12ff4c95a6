/*
 * Base for modes that display textures: loading takes the texture path with transparency and
 * placeholder enabled, and sprites are ignored.
 */
#pragma once

#include "baselib/webimage/BaseWebLoaderDetails.h"

namespace Com::Qarn::AppBase {

class BaseTextureLoaderDetails : public BaseWebLoaderDetails {
 public:
  using BaseWebLoaderDetails::BaseWebLoaderDetails;
  using BaseWebLoaderDetails::SetImage;

  void LoadImage() override { FetchTexture(true); }
  void SetImage(engine::Ref<engine::Sprite>) override {}
};

}  // namespace Com::Qarn::AppBase
