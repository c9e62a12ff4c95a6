#pragma once
// One download of one address for the second web image module. Its listener lists keep their
// order and may hold a listener twice. When the request is done the completion action runs
// first (the manager forgets the download), then the listeners hear: on failure sprite
// listeners before texture listeners; on success texture listeners first, and a sprite is made
// only when a sprite listener waits.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "baselib/webimage2/IWebSpriteLoading.h"
#include "baselib/webimage2/IWebTexture2DLoading.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Routine.h"

namespace engine::web {
class HttpClient;
}

namespace Com::Qarn::WebImage2 {

class WebImageDownloader : public std::enable_shared_from_this<WebImageDownloader> {
 public:
  static constexpr int TIME_OUT = 10;
  static constexpr int RequestTimeOut = 20;
  static constexpr float kInterval = 0.25f;
  static constexpr int kStallPolls = static_cast<int>((1.0f / kInterval) * RequestTimeOut);

  WebImageDownloader() = default;

  std::function<void()> OnCompleteAction;
  std::vector<IWebTexture2DLoading*> Texture2DLoadingCallbacks;
  std::vector<IWebSpriteLoading*> SpriteLoadingCallbacks;

  // Starts the download routine on `runner` (its first step runs now). When the routine cannot
  // start, the download ends at once as a failure.
  void Download(engine::Behaviour& runner, std::string url, bool saveCache, bool isClampWrapMode = false);

 private:
  static engine::Routine Run(std::shared_ptr<WebImageDownloader> self, std::string url, bool saveCache,
                             bool isClampWrapMode);
  void Finish(engine::web::HttpClient& request, const std::string& url, bool saveCache, bool isClampWrapMode,
              bool aborted);
  void FailAll(const std::string& error);
};

}  // namespace Com::Qarn::WebImage2
