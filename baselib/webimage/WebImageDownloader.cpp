#include "baselib/webimage/WebImageDownloader.h"

#include <cmath>
#include <exception>
#include <utility>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage/WebImageCacheManager.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Awaitable.h"
#include "engine/web/HttpClient.h"

namespace Com::Qarn::AppBase {

namespace {

// Calls each listener once, in order, taking it out of the set first; one that left the set
// meanwhile is skipped. A failing listener is logged and the others still hear.
template <class I, class Call>
void Notify(ListenerSet<I>& set, Call call) {
  const std::vector<I*> copy = set.Items();
  for (I* listener : copy) {
    if (!set.Remove(listener)) continue;
    try {
      call(*listener);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  }
}

// Ends the download when its routine is stopped before it finished (its host went away): the
// manager forgets it so that the address can be asked for again.
struct StopGuard {
  std::shared_ptr<WebImageDownloader> self;
  bool finished = false;
  ~StopGuard() {
    if (finished || !self->OnCompleteAction) return;
    try {
      self->OnCompleteAction(self->Url);
    } catch (...) {
    }
  }
};

}  // namespace

WebImageDownloader::WebImageDownloader(std::function<void(const std::string&)> completeAction)
    : OnCompleteAction(std::move(completeAction)) {}

void WebImageDownloader::Download(engine::Behaviour& runner, std::string url, bool saveCache) {
  Url = url;
  if (!runner.StartRoutine(Run(shared_from_this(), std::move(url), saveCache))) {
    if (OnCompleteAction) OnCompleteAction(Url);
    FailAll("The download could not start");
  }
}

engine::Routine WebImageDownloader::Run(std::shared_ptr<WebImageDownloader> self, std::string url, bool saveCache) {
  StopGuard guard{self};
  std::shared_ptr<engine::web::HttpClient> request = engine::web::HttpClient::Create(url);
  request->SetTimeout(static_cast<float>(TIME_OUT));
  request->Send();
  float reference = 0.0f;
  int stalls = 0;
  bool aborted = false;
  while (!request->IsDone()) {
    if (aborted) break;
    co_await engine::WaitSeconds(interval);
    const float progress = request->Progress();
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
  guard.finished = true;
  self->Finish(*request, url, saveCache, aborted);
}

void WebImageDownloader::Finish(engine::web::HttpClient& request, const std::string& url, bool saveCache,
                                bool aborted) {
  // The manager forgets this download before anyone hears of it, so that a listener asking for
  // the address again gets a fresh download.
  if (OnCompleteAction) OnCompleteAction(Url);
  if (aborted || request.IsHttpError() || request.IsNetworkError()) {
    FailAll(request.ErrorText());
    return;
  }
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  engine::Ref<engine::Texture> texture = request.DecodedTexture();
  engine::Ref<engine::Sprite> sprite;
  if (texture) {
    cache.CacheTexture2D(url, texture);
    sprite = ImageKit::WholeTextureSprite(texture);
    cache.CacheSprite(url, sprite);
    if (saveCache && url.rfind(WebImageCacheManager::WWW_FILE, 0) != 0) {
      try {
        cache.SaveToLocal(url, request.Body());
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("WebImageDownloader: the picture of ") + url +
                                " is not kept on disk: " + e.what());
      }
    }
  }
  Notify(textures_, [&](IWebTexture2DLoading& l) { l.OnLoadComplete(texture); });
  Notify(sprites_, [&](IWebSpriteLoading& l) { l.OnLoadComplete(sprite); });
}

void WebImageDownloader::FailAll(const std::string& error) {
  engine::Debug::Log("Error while Receiving: " + error);
  Notify(textures_, [&](IWebTexture2DLoading& l) { l.OnLoadFail(error); });
  Notify(sprites_, [&](IWebSpriteLoading& l) { l.OnLoadFail(error); });
}

}  // namespace Com::Qarn::AppBase
