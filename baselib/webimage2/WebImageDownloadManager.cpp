/*
 * Runs at most one download per address string and lets later requests for that address join as
 * listeners. A downloader stays in downloaders_ until its completion action calls Forget, which
 * moves it to a weak list where its listeners can still be withdrawn. Listeners are raw pointers
 * that the manager does not own, so each has to withdraw itself before it dies.
 */
#include "baselib/webimage2/WebImageDownloadManager.h"

#include <algorithm>

#include "baselib/webimage2/WebImageCacheManager.h"

namespace Com::Qarn::WebImage2 {

namespace {
// Compares pointers and removes one occurrence; the result tells the caller whether to stop
// searching.
template <class I>
bool RemoveFirst(std::vector<I*>& list, I* listener) {
  auto it = std::find(list.begin(), list.end(), listener);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

void WebImageDownloadManager::Wake() {
  ::Com::Qarn::AppBase::MonoSingleton<WebImageDownloadManager>::Wake();
  downloaders_.clear();
}

// A linear scan over a vector, which keeps the downloads in the order they started.
std::shared_ptr<WebImageDownloader> WebImageDownloadManager::Find(const std::string& url) const {
  for (const auto& [key, downloader] : downloaders_)
    if (key == url) return downloader;
  return nullptr;
}

void WebImageDownloadManager::Forget(const std::string& url) {
  auto it = std::find_if(downloaders_.begin(), downloaders_.end(), [&](const auto& e) { return e.first == url; });
  if (it == downloaders_.end()) return;
  // Dropping dead entries here keeps the list from growing with each finished download.
  std::erase_if(finishing_, [](const auto& w) { return w.expired(); });
  // The weak pointer is taken before the erase, which may release the last owner.
  finishing_.push_back(it->second);
  // Must stay the last step: url can refer to the string captured in the downloader's own
  // completion action, which may be destroyed along with it.
  downloaders_.erase(it);
}

std::shared_ptr<WebImageDownloader> WebImageDownloadManager::Make(const std::string& url) {
  auto downloader = std::make_shared<WebImageDownloader>();
  engine::Ref<WebImageDownloadManager> self(this);
  // The address is captured by value because the action runs after the caller's string may be
  // gone. The manager is checked when the action runs, and a null one is skipped.
  downloader->OnCompleteAction = [self, url] {
    if (WebImageDownloadManager* m = self.Get()) m->Forget(url);
  };
  return downloader;
}

void WebImageDownloadManager::DownLoadSpriteFile(const std::string& url, IWebSpriteLoading* callbacks, bool saveCache,
                                                 bool isClampWrapMode) {
  // A joining request adds its listener and nothing else: the running download keeps the saveCache
  // and wrap mode it was started with.
  if (auto running = Find(url)) {
    if (callbacks) running->SpriteLoadingCallbacks.push_back(callbacks);
    return;
  }
  auto downloader = Make(url);
  if (callbacks) downloader->SpriteLoadingCallbacks.push_back(callbacks);
  // Registered before Download starts, so a completion during that call finds the entry to forget
  // and a nested request for the address joins it. The local pointer keeps the downloader alive
  // until the call returns.
  downloaders_.emplace_back(url, downloader);
  downloader->Download(*this, url, saveCache, isClampWrapMode);
}

void WebImageDownloadManager::DownLoadTexture2DFile(const std::string& url, IWebTexture2DLoading* callbacks,
                                                    bool saveCache) {
  // The lookup does not separate kinds, so a texture listener may join a download started for a
  // sprite, and the other way round.
  if (auto running = Find(url)) {
    if (callbacks) running->Texture2DLoadingCallbacks.push_back(callbacks);
    return;
  }
  auto downloader = Make(url);
  if (callbacks) downloader->Texture2DLoadingCallbacks.push_back(callbacks);
  downloaders_.emplace_back(url, downloader);
  downloader->Download(*this, url, saveCache, false);
}

void WebImageDownloadManager::DownLoadByUrl(const std::string& url, IWebSpriteLoading* callbacks) {
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  const std::string local = cache.GetLocalCacheUrl(url);
  // A copy eight days old, 691200 seconds, is past the default 604800, so the web address is
  // fetched and saved again. A fresher copy is loaded by its file address without saving.
  if (local.empty() || cache.IsCacheExpired(url, 0)) {
    DownLoadSpriteFile(url, callbacks, true, false);
  } else {
    DownLoadSpriteFile(local, callbacks, false, false);
  }
}

// Returns owning pointers, so the downloaders stay alive while the caller edits their listener
// lists.
std::vector<std::shared_ptr<WebImageDownloader>> WebImageDownloadManager::Finishing() {
  std::vector<std::shared_ptr<WebImageDownloader>> live;
  std::erase_if(finishing_, [](const auto& w) { return w.expired(); });
  for (const auto& w : finishing_)
    if (auto d = w.lock()) live.push_back(std::move(d));
  return live;
}

void WebImageDownloadManager::ClearDownloadingIfExists(IWebSpriteLoading* callbacks) {
  // Running downloads are searched before finishing ones, and the search ends at the first
  // removal. A listener queued twice therefore needs two calls.
  for (const auto& [key, downloader] : downloaders_)
    if (RemoveFirst(downloader->SpriteLoadingCallbacks, callbacks)) return;
  for (const auto& downloader : Finishing())
    if (RemoveFirst(downloader->SpriteLoadingCallbacks, callbacks)) return;
}

void WebImageDownloadManager::ClearDownloadingIfExists(IWebTexture2DLoading* callbacks) {
  // Same order as for sprites, on the texture lists alone.
  for (const auto& [key, downloader] : downloaders_)
    if (RemoveFirst(downloader->Texture2DLoadingCallbacks, callbacks)) return;
  for (const auto& downloader : Finishing())
    if (RemoveFirst(downloader->Texture2DLoadingCallbacks, callbacks)) return;
}

void WebImageDownloadManager::Describe(engine::TypeBuilder<WebImageDownloadManager>& t) {
  t.Base<engine::Behaviour>();
}

}  // namespace Com::Qarn::WebImage2
