#pragma once
// The second web image module's caches: at most 50 sprites and 50 textures in memory (first in,
// first out), and the raw downloads on disk under "<persistent data>/HttpPicCache", one file per
// address named by the digest of the address, fetched again once older than their lifetime.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "baselib/singletons/Singleton.h"
#include "baselib/webimage2/WebImageCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::WebImage2 {

class WebImageCacheManager : public ::Com::Qarn::AppBase::Singleton<WebImageCacheManager> {
 public:
  static constexpr const char* WWW_FILE = "file://";
  static constexpr const char* CacheDirectory = "HttpPicCache";
  static constexpr int MaxCacheCount = 50;
  static constexpr int DEFAULT_CACHE_TIME = 604800;

  WebImageCacheManager();

  std::string DownloadDir() const;
  // Makes the folder when missing (a failure throws std::filesystem::filesystem_error), then the
  // folder + "/" + the digest of `url`.
  std::string GetCachePath(const std::string& url);
  // "file://" + the cache path (characters a URL cannot hold percent-encoded) when that file
  // exists, else empty.
  std::string GetLocalCacheUrl(const std::string& url);
  // The file was last written more than `expired` seconds ago (0 or less: 604800) by the engine
  // clock; a missing or unreadable file counts as expired.
  bool IsCacheExpired(const std::string& url, int expired = 0);
  void SaveToLocal(const std::string& url, const std::vector<std::uint8_t>* bytes);
  void SaveToLocal(const std::string& url, const std::vector<std::uint8_t>& bytes) { SaveToLocal(url, &bytes); }
  void DeleteCacheDir();

  void CacheSprite(const std::string& url, engine::Ref<engine::Sprite> sprite);
  void CacheTexture2D(const std::string& url, engine::Ref<engine::Texture> texture);
  engine::Ref<engine::Sprite> TryGetMemoryCacheSprite(const std::string& url, bool checkOtherCache = true);
  engine::Ref<engine::Texture> TryGetMemoryCacheTexture2D(const std::string& url, bool checkOtherCache = true);
  engine::Ref<engine::Sprite> GetMemoryCacheSprite(const std::string& url, bool checkOtherCache = true);
  engine::Ref<engine::Texture> GetMemoryCacheTexture2D(const std::string& url, bool checkOtherCache = true);
  bool HasSpriteCache(const std::string& url);
  bool HasTexture2DCache(const std::string& url);

  const std::deque<WebImageCache<engine::Texture>>& textureCaches() const { return textures_; }
  const std::deque<WebImageCache<engine::Sprite>>& spriteCaches() const { return sprites_; }

 private:
  std::deque<WebImageCache<engine::Texture>> textures_;
  std::deque<WebImageCache<engine::Sprite>> sprites_;
};

}  // namespace Com::Qarn::WebImage2
