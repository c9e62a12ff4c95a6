#pragma once

#include "baselib/webimage/BaseCacheHandler.h"
#include "engine/render/Sprite.h"

namespace Com::Qarn::AppBase {

class SpriteCacheHandler : public BaseCacheHandler<engine::Sprite> {
 public:
  // A sprite over the whole texture stored under exactly `url`, stored here.
  engine::Ref<engine::Sprite> LoadOtherCache(const std::string& url) override;
};

}  // namespace Com::Qarn::AppBase
