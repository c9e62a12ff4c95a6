#pragma once
// A memory cache of pictures of one kind (sprites or textures) by address: a first-in, first-out
// queue bounded by the cache manager's MaxCacheCount. Keys may repeat (each store appends); a
// lookup takes the oldest entry of its key. The queue only refers to its assets: dropping an
// entry destroys nothing, and a destroyed asset counts as a miss until its entry is dropped.

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace Com::Qarn::AppBase {

template <class T>
class BaseCacheHandler {
 public:
  template <class U>
  struct WebImageCache {
    std::string Key;
    engine::Ref<U> ImgAsset;
  };

  virtual ~BaseCacheHandler() = default;

  // LoadCache(url, the local address of its disk copy) gives a present asset (may store a
  // converted one).
  bool HasCache(const std::string& url);
  // LoadMemoryCache(url), else LoadMemoryCache(cacheUrl) when cacheUrl is not empty.
  engine::Ref<T> LoadCache(const std::string& url, const std::string& cacheUrl);
  // GetMemoryCache(url) when present, else LoadOtherCache(url).
  virtual engine::Ref<T> LoadMemoryCache(const std::string& url);
  // The picture of the other kind stored under `url`, converted and stored here.
  virtual engine::Ref<T> LoadOtherCache(const std::string& url) = 0;
  // The oldest entry's asset for `url`, as stored (maybe destroyed); unset when none matches.
  engine::Ref<T> GetMemoryCache(std::string_view url) const;
  // Appends {url, t}; then drops the oldest entry when the bound is 1 or more and exceeded.
  void SaveCache(const std::string& url, engine::Ref<T> t);

  template <class U>
  static bool IsNull(const engine::Ref<U>& object) {
    return !object;
  }

  const std::deque<WebImageCache<T>>& cacheQueue() const { return cacheQueue_; }
  // Empties the queue (the assets stay).
  void Clear() { cacheQueue_.clear(); }

 protected:
  std::deque<WebImageCache<T>> cacheQueue_;
};

}  // namespace Com::Qarn::AppBase
