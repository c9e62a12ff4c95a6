#pragma once

#include "baselib/webimage/IWebImageLoading.h"
#include "engine/render/Sprite.h"

namespace Com::Qarn::AppBase {

class IWebSpriteLoading : public IWebImageLoading<engine::Sprite> {
 public:
  // Read by the listener itself, never by the downloader.
  virtual bool IsEnableWebSpriteLoading() const = 0;
};

}  // namespace Com::Qarn::AppBase
