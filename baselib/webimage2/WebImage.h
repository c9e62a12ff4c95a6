#pragma once
// A UI image showing the picture of an address through the second web image module: from the
// memory caches, else from a disk copy younger than its lifetime, else from the web. The
// callback hears true when a picture for the address is shown, false otherwise.

#include <functional>
#include <string>

#include "baselib/webimage2/IWebSpriteLoading.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace Com::Qarn::WebImage2 {

class WebImage : public engine::ui::Image, public IWebSpriteLoading {
 public:
  // A one-day lifetime for head portraits.
  static constexpr int headPortraitsExpired = 86400;

  bool aspectFitWidth = false;
  // The address last asked for; empty when none, after a failure or a download without picture.
  std::string url;
  bool isInRequest = false;
  std::function<void(bool)> onDownloadComplete;

  // `expired`: lifetime of the disk copy in seconds (0 or less: seven days).
  void SetWebSprite(const std::string& address, std::function<void(bool)> callback,
                    engine::Ref<engine::Sprite> defaultSprite = {}, bool isRepeatRequest = false, int expired = 0,
                    bool isClampWrapMode = false);
  void SetWebSprite(const std::string& address, engine::Ref<engine::Sprite> defaultSprite = {},
                    bool isRepeatRequest = false, int expired = 0, bool isClampWrapMode = false);
  void SetImageSprite(engine::Ref<engine::Sprite> sprite);
  void ResetData() { isInRequest = false; }

  void OnLoadComplete(engine::Ref<engine::Sprite> sprite) override;
  void OnLoadFail() override;

  static void Describe(engine::TypeBuilder<WebImage>& t);

 protected:
  void OnDestroyed() override;

 private:
  void Report(bool shown) const;
};

}  // namespace Com::Qarn::WebImage2
