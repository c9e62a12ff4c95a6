/*
 * Looks a picture up in stages: this kind's own queue, then a conversion from the other kind's
 * cache, first under the web address and then under that of the disk copy. A conversion is stored
 * by the derived handler's LoadOtherCache.
 */
#include "baselib/webimage/BaseCacheHandler.h"

#include "baselib/webimage/WebImageCacheManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::AppBase {

template <class T>
bool BaseCacheHandler<T>::HasCache(const std::string& url) {
  return static_cast<bool>(LoadCache(url, WebImageCacheManager::Instance().GetLocalCacheUrl(url)));
}

template <class T>
engine::Ref<T> BaseCacheHandler<T>::LoadCache(const std::string& url, const std::string& cacheUrl) {
  engine::Ref<T> asset = LoadMemoryCache(url);
  if (!asset && !cacheUrl.empty()) asset = LoadMemoryCache(cacheUrl);
  return asset;
}

template <class T>
engine::Ref<T> BaseCacheHandler<T>::LoadMemoryCache(const std::string& url) {
  engine::Ref<T> asset = GetMemoryCache(url);
  if (!asset) asset = LoadOtherCache(url);
  return asset;
}

template <class T>
engine::Ref<T> BaseCacheHandler<T>::GetMemoryCache(std::string_view url) const {
  for (const auto& entry : cacheQueue_)
    if (entry.Key == url) return entry.ImgAsset;
  return {};
}

template <class T>
void BaseCacheHandler<T>::SaveCache(const std::string& url, engine::Ref<T> t) {
  cacheQueue_.push_back({url, std::move(t)});
  // With a bound of 3, the fourth store drops the oldest entry; a bound of 0 or less leaves the
  // queue unlimited.
  const int bound = WebImageCacheManager::Instance().MaxCacheCount();
  if (bound >= 1 && cacheQueue_.size() > static_cast<std::size_t>(bound)) cacheQueue_.pop_front();
}

// The member bodies live in this source file, so each supported picture type must be instantiated
// here or its users fail to link.
template class BaseCacheHandler<engine::Sprite>;
template class BaseCacheHandler<engine::Texture>;

}  // namespace Com::Qarn::AppBase
