/*
 * Keeps one running download per address and lets later requests join it. A download is listed in
 * downloaders_ while it runs, then moves to finishing_ while it tells its listeners, so a listener
 * can still be withdrawn at that stage. Listeners are plain pointers, so their owners must
 * withdraw them through the Clear methods before they go away.
 */
#include "baselib/webimage/WebImageDownloadManager.h"

#include <algorithm>
#include <exception>

#include "baselib/webimage/WebImageCacheManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace Com::Qarn::AppBase {

void WebImageDownloadManager::OnRuntimeMethodLoad() {
  if (Instance()) return;
  engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("WebImageDownloadManager");
  object->AddComponent<WebImageDownloadManager>();
}

void WebImageDownloadManager::Wake() {
  MonoSingleton<WebImageDownloadManager>::Wake();
  // The download routines run on this component, so its object has to outlive the scene that was
  // open at the start.
  engine::Scenes::KeepAcrossSceneLoads(GetSceneObject());
  // The stored flag is 0 until a clearing has succeeded: the first start reads 0, clears and
  // stores 1, and later starts read 1 and return here.
  if (engine::Prefs::GetInt(DeleteCacheDirKey, 0) != 0) return;
  try {
    WebImageCacheManager::Instance().DeleteCacheDir();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("WebImageDownloadManager: the picture cache cannot be cleared: ") + e.what());
    // Returning before the flag is stored makes the next start try again.
    return;
  }
  engine::Prefs::SetInt(DeleteCacheDirKey, 1);
  engine::Prefs::Save();
}

std::shared_ptr<WebImageDownloader> WebImageDownloadManager::Find(const std::string& url) const {
  for (const auto& [key, downloader] : downloaders_)
    if (key == url) return downloader;
  return nullptr;
}

template <class I>
void WebImageDownloadManager::Begin(const std::string& url, I* callbacks, bool saveCache) {
  engine::Ref<WebImageDownloadManager> self(this);
  // The callback holds a Ref and checks it, because a download may end after the manager has gone.
  auto downloader = std::make_shared<WebImageDownloader>([self](const std::string& u) {
    if (WebImageDownloadManager* m = self.Get()) m->RemoveDownloader(u);
  });
  if constexpr (std::is_same_v<I, IWebSpriteLoading>) {
    downloader->SpriteLoadingCallbacks().Add(callbacks);
  } else {
    downloader->Texture2DLoadingCallbacks().Add(callbacks);
  }
  // The listener and the map entry must both be in place before Download: its first step runs at
  // once, and a failure to start removes the entry and tells the listeners within that call. The
  // local shared pointer keeps the downloader alive meanwhile.
  downloaders_.emplace_back(url, downloader);
  downloader->Download(*this, url, saveCache);
}

void WebImageDownloadManager::DownLoadSpriteFile(const std::string& url, IWebSpriteLoading* callbacks, bool saveCache) {
  if (auto running = Find(url)) {
    // A download leaves the map before it tells its listeners, so one found here has told nobody
    // yet and the added listener will hear the result.
    running->SpriteLoadingCallbacks().Add(callbacks);
    return;
  }
  Begin(url, callbacks, saveCache);
}

void WebImageDownloadManager::DownLoadTexture2DFile(const std::string& url, IWebTexture2DLoading* callbacks,
                                                    bool saveCache) {
  if (auto running = Find(url)) {
    running->Texture2DLoadingCallbacks().Add(callbacks);
    return;
  }
  Begin(url, callbacks, saveCache);
}

// Weak pointers let a finished downloader die by itself; the returned shared pointers keep the
// live ones in existence while the caller searches them.
std::vector<std::shared_ptr<WebImageDownloader>> WebImageDownloadManager::Finishing() {
  std::vector<std::shared_ptr<WebImageDownloader>> live;
  std::erase_if(finishing_, [](const auto& w) { return w.expired(); });
  for (const auto& w : finishing_)
    if (auto d = w.lock()) live.push_back(std::move(d));
  return live;
}

void WebImageDownloadManager::ClearSpriteCallback(IWebSpriteLoading* callbacks) {
  if (callbacks == nullptr) return;
  for (const auto& [key, downloader] : downloaders_)
    if (downloader->SpriteLoadingCallbacks().Remove(callbacks)) return;
  // A listener may go away while a download is telling the others; taking it out here makes the
  // notifying loop skip it.
  for (const auto& downloader : Finishing())
    if (downloader->SpriteLoadingCallbacks().Remove(callbacks)) return;
}

void WebImageDownloadManager::ClearTextureCallback(IWebTexture2DLoading* callbacks) {
  if (callbacks == nullptr) return;
  for (const auto& [key, downloader] : downloaders_)
    if (downloader->Texture2DLoadingCallbacks().Remove(callbacks)) return;
  for (const auto& downloader : Finishing())
    if (downloader->Texture2DLoadingCallbacks().Remove(callbacks)) return;
}

void WebImageDownloadManager::RemoveDownloader(const std::string& url) {
  auto it = std::find_if(downloaders_.begin(), downloaders_.end(), [&](const auto& e) { return e.first == url; });
  if (it == downloaders_.end()) return;
  std::erase_if(finishing_, [](const auto& w) { return w.expired(); });
  // Recorded before the erase, which invalidates the iterator and drops the map's share of the
  // downloader.
  finishing_.push_back(it->second);
  downloaders_.erase(it);
}

void WebImageDownloadManager::Describe(engine::TypeBuilder<WebImageDownloadManager>& t) {
  t.Base<engine::Behaviour>();
}

}  // namespace Com::Qarn::AppBase
