#pragma once
// The first web image module's caches: sprites and textures in memory, and the raw downloads on
// disk under "<persistent data>/HttpCache", one file per address named by the MD5 digest of the
// address (so no path is ever built from an address itself).

#include <cstdint>
#include <string>
#include <vector>

#include "baselib/singletons/Singleton.h"
#include "baselib/webimage/SpriteCacheHandler.h"
#include "baselib/webimage/TextureCacheHandler.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::AppBase {

class WebImageCacheManager : public Singleton<WebImageCacheManager> {
 public:
  static constexpr const char* WWW_FILE = "file://";
  static constexpr const char* CacheDirectory = "HttpCache";

  WebImageCacheManager();

  int MaxCacheCount() const { return maxCacheCount_; }
  // Trims nothing at once.
  void SetMaxCacheCount(int maxCacheCount) { maxCacheCount_ = maxCacheCount; }
  ::Com::Qarn::AppBase::SpriteCacheHandler& SpriteCacheHandler() { return sprites_; }
  ::Com::Qarn::AppBase::TextureCacheHandler& TextureCacheHandler() { return textures_; }
  // The persistent data folder followed by "/HttpCache".
  std::string DownloadDir() const;

  bool HasSpriteCache(const std::string& url) { return sprites_.HasCache(url); }
  bool HasTexture2DCache(const std::string& url) { return textures_.HasCache(url); }
  engine::Ref<engine::Sprite> LoadCacheSprite(const std::string& url, const std::string& cacheUrl) {
    return sprites_.LoadCache(url, cacheUrl);
  }
  engine::Ref<engine::Texture> LoadCacheTexture2D(const std::string& url, const std::string& cacheUrl) {
    return textures_.LoadCache(url, cacheUrl);
  }
  void CacheSprite(const std::string& url, engine::Ref<engine::Sprite> sprite) { sprites_.SaveCache(url, sprite); }
  void CacheTexture2D(const std::string& url, engine::Ref<engine::Texture> texture) {
    textures_.SaveCache(url, texture);
  }

  // Makes the folder when missing (a failure throws std::filesystem::filesystem_error), then
  // DownloadDir() + "/" + the digest of `url`.
  std::string GetCachePath(const std::string& url);
  // "file://" + the cache path (characters a URL cannot hold percent-encoded) when that file
  // exists, else empty. Makes the folder as GetCachePath does.
  std::string GetLocalCacheUrl(const std::string& url);
  // Writes the bytes to the cache path of `url` (replacing a file); nothing for an empty url or
  // no bytes. A failure throws std::filesystem::filesystem_error.
  void SaveToLocal(const std::string& url, const std::vector<std::uint8_t>* bytes);
  void SaveToLocal(const std::string& url, const std::vector<std::uint8_t>& bytes) { SaveToLocal(url, &bytes); }
  // Deletes DownloadDir with everything in it, when it exists; nothing else.
  void DeleteCacheDir();

 private:
  int maxCacheCount_ = 200;
  ::Com::Qarn::AppBase::SpriteCacheHandler sprites_;
  ::Com::Qarn::AppBase::TextureCacheHandler textures_;
};

}  // namespace Com::Qarn::AppBase
