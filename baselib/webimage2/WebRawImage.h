#pragma once
// A raw UI image showing the texture of an address through the second web image module; any
// disk copy is used, whatever its age.

#include <functional>
#include <string>

#include "baselib/webimage2/IWebTexture2DLoading.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RawImage.h"

namespace Com::Qarn::WebImage2 {

class WebRawImage : public engine::ui::RawImage, public IWebTexture2DLoading {
 public:
  bool aspectFitWidth = false;
  std::string url;
  bool isInRequest = false;
  std::function<void(bool)> onDownloadComplete;

  void SetWebTexture(const std::string& address, std::function<void(bool)> callback,
                     engine::Ref<engine::Texture> defaultTexture = {});
  void SetWebTexture(const std::string& address, engine::Ref<engine::Texture> defaultTexture = {});
  void SetImageTexture(engine::Ref<engine::Texture> texture);
  void SetAspectFitWidth(bool aspectFitWith) { aspectFitWidth = aspectFitWith; }

  void OnLoadComplete(engine::Ref<engine::Texture> texture) override;
  void OnLoadFail() override;

  static void Describe(engine::TypeBuilder<WebRawImage>& t);

 protected:
  void OnDestroyed() override;

 private:
  void Report(bool shown) const;
};

}  // namespace Com::Qarn::WebImage2
