#pragma once
// One download of one address for the first web image module, shared by every listener that
// asks for that address while it runs. Its routine polls the request every 0.25 s of game time
// and aborts it when its progress has not moved by 0.1 for 80 polls; at the end it fills the
// memory caches (and the disk cache when asked), and every listener hears once.

#include <functional>
#include <memory>
#include <string>

#include "baselib/webimage/IWebSpriteLoading.h"
#include "baselib/webimage/IWebTexture2DLoading.h"
#include "baselib/webimage/ListenerSet.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Routine.h"

namespace engine::web {
class HttpClient;
}

namespace Com::Qarn::AppBase {

class WebImageDownloader : public std::enable_shared_from_this<WebImageDownloader> {
 public:
  static constexpr int TIME_OUT = 10;
  static constexpr int RequestTimeOut = 20;
  static constexpr float interval = 0.25f;
  static constexpr int kStallPolls = static_cast<int>(RequestTimeOut / interval);

  // `completeAction` gets Url when the download has ended, before any listener hears of it.
  explicit WebImageDownloader(std::function<void(const std::string&)> completeAction);

  std::string Url;
  std::function<void(const std::string&)> OnCompleteAction;
  ListenerSet<IWebTexture2DLoading>& Texture2DLoadingCallbacks() { return textures_; }
  ListenerSet<IWebSpriteLoading>& SpriteLoadingCallbacks() { return sprites_; }

  // Sets Url and starts the download routine on `runner` (its first step runs now). When the
  // routine cannot start, the download ends at once as a failure.
  void Download(engine::Behaviour& runner, std::string url, bool saveCache);

 private:
  static engine::Routine Run(std::shared_ptr<WebImageDownloader> self, std::string url, bool saveCache);
  void Finish(engine::web::HttpClient& request, const std::string& url, bool saveCache, bool aborted);
  void FailAll(const std::string& error);

  ListenerSet<IWebTexture2DLoading> textures_;
  ListenerSet<IWebSpriteLoading> sprites_;
};

}  // namespace Com::Qarn::AppBase
