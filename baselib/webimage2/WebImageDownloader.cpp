/*
 * Fetches one address over HTTP inside an engine routine and hands the outcome to the listeners
 * waiting for it. Download starts Run, which polls the request until it ends or stalls and passes
 * it to Finish, which either fails everyone through FailAll or delivers the picture and then
 * caches the texture. The two listener lists are shared state and are drained as listeners are
 * told. The routine keeps its own shared pointer, so the object must already be owned by a
 * shared_ptr when Download is called.
 */
#include "baselib/webimage2/WebImageDownloader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage2/WebImageCacheManager.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Awaitable.h"
#include "engine/web/HttpClient.h"

namespace Com::Qarn::WebImage2 {

namespace {

// Calls each entry of the list in order, taking it out of the list first (an entry that left
// meanwhile is skipped, a listener held twice hears twice). A failing listener is logged and the
// others still hear.
template <class I, class Call>
void Notify(std::vector<I*>& list, Call call) {
  // The loop walks a copy because a called listener may change the live list. With A, B, A in the
  // list, the calls are A, B, A, and each one takes out the first match left.
  const std::vector<I*> copy = list;
  for (I* listener : copy) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) continue;
    list.erase(it);
    if (listener == nullptr) continue;
    try {
      call(*listener);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  }
}

// The manager forgets a download whose routine was stopped before the request was done.
struct StopGuard {
  std::shared_ptr<WebImageDownloader> self;
  bool done = false;
  ~StopGuard() {
    // An exception leaving a destructor would end the program, so one from the action is swallowed
    // here.
    if (done || !self->OnCompleteAction) return;
    try {
      self->OnCompleteAction();
    } catch (...) {
    }
  }
};

}  // namespace

void WebImageDownloader::Download(engine::Behaviour& runner, std::string url, bool saveCache, bool isClampWrapMode) {
  if (!runner.StartRoutine(Run(shared_from_this(), std::move(url), saveCache, isClampWrapMode))) {
    // Same order as in Finish: the completion action runs before any listener hears.
    if (OnCompleteAction) OnCompleteAction();
    FailAll("The download could not start");
  }
}

engine::Routine WebImageDownloader::Run(std::shared_ptr<WebImageDownloader> self, std::string url, bool saveCache,
                                        bool isClampWrapMode) {
  // The guard lives in the routine's frame, so destroying a stopped routine runs its destructor.
  StopGuard guard{self};
  std::shared_ptr<engine::web::HttpClient> request = engine::web::HttpClient::Create(url);
  request->SetTimeout(static_cast<float>(TIME_OUT));
  request->Send();
  float reference = 0.0f;
  int stalls = 0;
  bool aborted = false;
  while (!request->IsDone()) {
    co_await engine::WaitSeconds(kInterval);
    const float progress = request->Progress();
    // Progress is compared with the last reference, not the last poll, so slow but steady gains
    // count: 0.04, 0.08, 0.12 resets at the third. Eighty polls of 0.25 seconds, about 20 seconds,
    // without a change of a tenth abort the request.
    if (std::fabs(progress - reference) < 0.1f) {
      if (++stalls >= kStallPolls) {
        request->Abort();
        aborted = true;
      }
    } else {
      stalls = 0;
      reference = request->Progress();
    }
  }
  // Finish runs the completion action itself; without this the guard would run it a second time.
  guard.done = true;
  self->Finish(*request, url, saveCache, isClampWrapMode, aborted);
}

void WebImageDownloader::Finish(engine::web::HttpClient& request, const std::string& url, bool saveCache,
                                bool isClampWrapMode, bool aborted) {
  if (OnCompleteAction) OnCompleteAction();
  if (aborted || request.IsHttpError() || request.IsNetworkError()) {
    FailAll(request.ErrorText());
    return;
  }
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  engine::Ref<engine::Texture> texture = request.DecodedTexture();
  // The texture may be empty here; listeners still get OnLoadComplete and must test it.
  if (!Texture2DLoadingCallbacks.empty())
    Notify(Texture2DLoadingCallbacks, [&](IWebTexture2DLoading& l) { l.OnLoadComplete(texture); });
  if (!SpriteLoadingCallbacks.empty()) {
    engine::Ref<engine::Sprite> sprite;
    if (engine::Texture* t = texture.Get()) {
      if (isClampWrapMode) t->wrapMode = engine::TextureWrapMode::Clamp;
      sprite = ::Com::Qarn::AppBase::ImageKit::WholeTextureSprite(texture);
      cache.CacheSprite(url, sprite);
    }
    Notify(SpriteLoadingCallbacks, [&](IWebSpriteLoading& l) { l.OnLoadComplete(sprite); });
  }
  if (!texture) return;
  cache.CacheTexture2D(url, texture);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (saveCache && url.rfind(WebImageCacheManager::WWW_FILE, 0) != 0) {
    // The listeners have their picture by now, so a failed write is only logged.
    try {
      cache.SaveToLocal(url, request.Body());
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("WebImageDownloader: the picture of ") + url +
                              " is not kept on disk: " + e.what());
    }
  }
}

void WebImageDownloader::FailAll(const std::string& error) {
  engine::Debug::Log("Error while Receiving: " + error);
  Notify(SpriteLoadingCallbacks, [](IWebSpriteLoading& l) { l.OnLoadFail(); });
  Notify(Texture2DLoadingCallbacks, [](IWebTexture2DLoading& l) { l.OnLoadFail(); });
}

}  // namespace Com::Qarn::WebImage2
