#pragma once

#include "baselib/webimage/IWebImageLoading.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::AppBase {

class IWebTexture2DLoading : public IWebImageLoading<engine::Texture> {
 public:
  // Read by the listener itself, never by the downloader.
  virtual bool IsEnableWebTexture2DLoading() const = 0;
};

}  // namespace Com::Qarn::AppBase
