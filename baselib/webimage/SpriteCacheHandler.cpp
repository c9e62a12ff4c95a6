/*
 * Fills sprite misses from the texture cache.
 */
#include "baselib/webimage/SpriteCacheHandler.h"

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage/WebImageCacheManager.h"

namespace Com::Qarn::AppBase {

engine::Ref<engine::Sprite> SpriteCacheHandler::LoadOtherCache(const std::string& url) {
  // GetMemoryCache reads the queue alone; LoadMemoryCache would make the two handlers call each
  // other endlessly on a miss.
  engine::Ref<engine::Texture> texture = WebImageCacheManager::Instance().TextureCacheHandler().GetMemoryCache(url);
  if (!texture) return {};
  engine::Ref<engine::Sprite> sprite = ImageKit::WholeTextureSprite(texture);
  SaveCache(url, sprite);
  return sprite;
}

}  // namespace Com::Qarn::AppBase
