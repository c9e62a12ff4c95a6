#pragma once
// A UI image that shows the picture of an address: from the memory caches at once, else through
// the download manager (a web download is always kept on disk). The callback hears true when a
// picture for the address is shown, false otherwise.

#include <functional>
#include <string>

#include "baselib/webimage/IWebSpriteLoading.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace Com::Qarn::AppBase {

class WebImage : public engine::ui::Image, public IWebSpriteLoading {
 public:
  bool aspectFitWidth = false;
  // The address last asked for; empty when none (or after a download that gave no picture).
  std::string url;
  bool isInRequest = false;
  std::function<void(bool)> onDownloadComplete;

  void SetWebSprite(const std::string& address, std::function<void(bool)> callback, engine::Ref<engine::Sprite> defaultSprite);
  void SetWebSprite(const std::string& address, engine::Ref<engine::Sprite> defaultSprite = {});
  // Sets the picture; with aspectFitWidth the element keeps its width and takes the picture's
  // aspect ratio.
  void SetImageSprite(engine::Ref<engine::Sprite> sprite);
  void SetAspectFitWidth(bool aspectFitWith) { aspectFitWidth = aspectFitWith; }

  bool IsEnableWebSpriteLoading() const override { return IsAlive(); }
  void OnLoadComplete(engine::Ref<engine::Sprite> sprite) override;
  void OnLoadFail(std::string errorMsg) override;

  static void Describe(engine::TypeBuilder<WebImage>& t);

 protected:
  void OnDestroyed() override;

 private:
  void Report(bool shown) const;
};

}  // namespace Com::Qarn::AppBase
