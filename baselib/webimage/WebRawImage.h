/*
 * Declares an image component that acts as its own download listener: a request sets url and
 * isInRequest, and the listener methods settle them and call onDownloadComplete.
 */
#pragma once
// A raw UI image that shows the texture of an address; WebImage's counterpart for textures.

#include <functional>
#include <string>

#include "baselib/webimage/IWebTexture2DLoading.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RawImage.h"

namespace Com::Qarn::AppBase {

class WebRawImage : public engine::ui::RawImage, public IWebTexture2DLoading {
 public:
  bool aspectFitWidth = false;
  // The address last asked for; a failure or a download without picture empties it, so the next
  // call tries again.
  std::string url;
  bool isInRequest = false;
  // Stays set across requests until the overload with a callback replaces it; may be empty.
  std::function<void(bool)> onDownloadComplete;

  void SetWebTexture(const std::string& address, std::function<void(bool)> callback,
                     engine::Ref<engine::Texture> defaultTexture);
  void SetWebTexture(const std::string& address, engine::Ref<engine::Texture> defaultTexture = {});
  void SetImageTexture(engine::Ref<engine::Texture> texture);
  // Takes effect when a non-null texture is next set; the current one is not refitted.
  void SetAspectFitWidth(bool aspectFitWith) { aspectFitWidth = aspectFitWith; }

  bool IsEnableWebTexture2DLoading() const override { return IsAlive(); }
  void OnLoadComplete(engine::Ref<engine::Texture> texture) override;
  void OnLoadFail(std::string errorMsg) override;

  static void Describe(engine::TypeBuilder<WebRawImage>& t);

 protected:
  void OnDestroyed() override;

 private:
  void Report(bool shown) const;
};

}  // namespace Com::Qarn::AppBase
