#pragma once

#include "baselib/webimage/BaseCacheHandler.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::AppBase {

class TextureCacheHandler : public BaseCacheHandler<engine::Texture> {
 public:
  // The texture of the sprite stored under exactly `url`, stored here.
  engine::Ref<engine::Texture> LoadOtherCache(const std::string& url) override;
};

}  // namespace Com::Qarn::AppBase
