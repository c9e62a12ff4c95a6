/*
 * Fills texture misses from the sprite cache.
 */
#include "baselib/webimage/TextureCacheHandler.h"

#include "baselib/webimage/WebImageCacheManager.h"

namespace Com::Qarn::AppBase {

engine::Ref<engine::Texture> TextureCacheHandler::LoadOtherCache(const std::string& url) {
  // Only the sprite queue is read, since a full lookup there would call back here on a miss.
  engine::Ref<engine::Sprite> sprite = WebImageCacheManager::Instance().SpriteCacheHandler().GetMemoryCache(url);
  if (!sprite || !sprite->texture) return {};
  engine::Ref<engine::Texture> texture = sprite->texture;
  // The sprite's own texture is stored, not a copy, so both caches refer to the same one.
  SaveCache(url, texture);
  return texture;
}

}  // namespace Com::Qarn::AppBase
