/*
 * Looks pictures up in two bounded memory queues and maps addresses to files on disk. A lookup
 * tries the queue of its own kind, may then derive the picture from the other queue, and finally
 * repeats this with the file address of the disk copy. Files are not decoded here: callers get an
 * address to load. Memory entries carry no age, so expiry concerns files alone.
 */
#include "baselib/webimage2/WebImageCacheManager.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage2/WebImageUtil.h"
#include "engine/platform/Folders.h"

namespace Com::Qarn::WebImage2 {

namespace fs = std::filesystem;

namespace {

// Entries with the same key are not merged: a key added twice takes two slots, and lookups find
// the first until it drops out.
template <class T>
void Append(std::deque<WebImageCache<T>>& queue, const std::string& url, engine::Ref<T> asset) {
  queue.push_back({url, std::move(asset)});
  // The size is checked after the push, so the 51st entry pushes out the first and 50 remain.
  if (queue.size() > static_cast<std::size_t>(WebImageCacheManager::MaxCacheCount)) queue.pop_front();
}

// The oldest entry of the key: its asset when present. A destroyed one hides later entries.
template <class T>
engine::Ref<T> Oldest(const std::deque<WebImageCache<T>>& queue, const std::string& url) {
  for (const auto& entry : queue)
    if (entry.Key == url) return entry.ImgAsset ? entry.ImgAsset : engine::Ref<T>();
  return {};
}

}  // namespace

// A lifecycle reset drops the instance (Singleton), so each run starts with empty memory caches.
WebImageCacheManager::WebImageCacheManager() = default;

std::string WebImageCacheManager::DownloadDir() const {
  return engine::platform::Folders::PersistentDataPath().string() + "/" + CacheDirectory;
}

std::string WebImageCacheManager::GetCachePath(const std::string& url) {
  const std::string dir = DownloadDir();
  if (!fs::exists(dir)) fs::create_directories(dir);
  return dir + "/" + WebImageUtil::UrlMd5Sum(url);
}

std::string WebImageCacheManager::GetLocalCacheUrl(const std::string& url) {
  // Goes through GetCachePath, so even a lookup makes the folder; the error code covers the file
  // test alone.
  const std::string path = GetCachePath(url);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  return ::Com::Qarn::AppBase::ImageKit::FileUrl(path);
}

bool WebImageCacheManager::IsCacheExpired(const std::string& url, int expired) {
  // Held in 64 bits, so adding it to a Unix time cannot overflow.
  const std::int64_t lifetime = expired > 0 ? expired : DEFAULT_CACHE_TIME;
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(GetCachePath(url), ec);
  if (ec) return true;
  // The epoch of file_clock is left to the implementation, so the time is converted to the system
  // clock before it is compared with Unix seconds.
  const auto utc = std::chrono::file_clock::to_sys(written);
  const std::int64_t writtenUnix = WebImageUtil::ConverToUnixTimestamp(
      std::chrono::time_point_cast<std::chrono::microseconds>(utc));
  // The limit itself still counts as fresh: written at 1000 with a lifetime of 60, a file is good
  // at 1060 and expired at 1061.
  return static_cast<std::int64_t>(WebImageUtil::GetCurrentUnixTimeStamp()) > writtenUnix + lifetime;
}

void WebImageCacheManager::SaveToLocal(const std::string& url, const std::vector<std::uint8_t>* bytes) {
  // A null pointer or an empty address writes nothing; an empty byte vector is still passed on to
  // be written.
  if (bytes == nullptr || url.empty()) return;
  ::Com::Qarn::AppBase::ImageKit::WriteFile(GetCachePath(url), *bytes);
}

// The memory queues are untouched, so pictures already loaded can still be found.
void WebImageCacheManager::DeleteCacheDir() {
  ::Com::Qarn::AppBase::ImageKit::DeletePersistentFolder(CacheDirectory);
}

void WebImageCacheManager::CacheSprite(const std::string& url, engine::Ref<engine::Sprite> sprite) {
  Append(sprites_, url, std::move(sprite));
}

void WebImageCacheManager::CacheTexture2D(const std::string& url, engine::Ref<engine::Texture> texture) {
  Append(textures_, url, std::move(texture));
}

engine::Ref<engine::Sprite> WebImageCacheManager::TryGetMemoryCacheSprite(const std::string& url, bool checkOtherCache) {
  if (engine::Ref<engine::Sprite> sprite = Oldest(sprites_, url)) return sprite;
  if (!checkOtherCache) return {};
  // Passing false stops the two kinds from asking each other in turn without end. The Get form
  // also tries the file address of the disk copy.
  engine::Ref<engine::Texture> texture = GetMemoryCacheTexture2D(url, false);
  if (!texture) return {};
  engine::Ref<engine::Sprite> sprite = ::Com::Qarn::AppBase::ImageKit::WholeTextureSprite(texture);
  // Stored under the requested address, so the next lookup reuses this sprite instead of building
  // another.
  CacheSprite(url, sprite);
  return sprite;
}

engine::Ref<engine::Texture> WebImageCacheManager::TryGetMemoryCacheTexture2D(const std::string& url,
                                                                              bool checkOtherCache) {
  if (engine::Ref<engine::Texture> texture = Oldest(textures_, url)) return texture;
  if (!checkOtherCache) return {};
  engine::Ref<engine::Sprite> sprite = GetMemoryCacheSprite(url, false);
  // The result is the sprite's whole texture, whatever part of it the sprite shows.
  if (!sprite || !sprite->texture) return {};
  engine::Ref<engine::Texture> texture = sprite->texture;
  CacheTexture2D(url, texture);
  return texture;
}

engine::Ref<engine::Sprite> WebImageCacheManager::GetMemoryCacheSprite(const std::string& url, bool checkOtherCache) {
  if (engine::Ref<engine::Sprite> sprite = TryGetMemoryCacheSprite(url, checkOtherCache)) return sprite;
  // Downloads of a disk copy are started with its file address, so the picture may be cached under
  // that instead of the web address.
  const std::string local = GetLocalCacheUrl(url);
  if (local.empty()) return {};
  return TryGetMemoryCacheSprite(local, checkOtherCache);
}

engine::Ref<engine::Texture> WebImageCacheManager::GetMemoryCacheTexture2D(const std::string& url,
                                                                           bool checkOtherCache) {
  if (engine::Ref<engine::Texture> texture = TryGetMemoryCacheTexture2D(url, checkOtherCache)) return texture;
  const std::string local = GetLocalCacheUrl(url);
  if (local.empty()) return {};
  return TryGetMemoryCacheTexture2D(local, checkOtherCache);
}

bool WebImageCacheManager::HasSpriteCache(const std::string& url) {
  // Counts a disk copy whatever its age. The memory lookup can also build a sprite from a cached
  // texture and queue it, which may push out the oldest entry.
  return GetMemoryCacheSprite(url, true) || !GetLocalCacheUrl(url).empty();
}

bool WebImageCacheManager::HasTexture2DCache(const std::string& url) {
  // As with sprites, asking can add an entry, here a texture taken from a cached sprite.
  return GetMemoryCacheTexture2D(url, true) || !GetLocalCacheUrl(url).empty();
}

}  // namespace Com::Qarn::WebImage2
