/*
 * Shows the picture of an address, trying the memory cache first, then the file on disk, then the
 * web; the last two go through the download manager, which answers in OnLoadComplete or
 * OnLoadFail. The pair url and isInRequest tells which address is wanted and whether its answer is
 * still due. A failure clears url, so the same address can be asked for again.
 */
#include "baselib/webimage/WebImage.h"

#include <utility>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage/WebImageCacheManager.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "engine/log/Debug.h"

namespace Com::Qarn::AppBase {

void WebImage::SetWebSprite(const std::string& address, std::function<void(bool)> callback,
                            engine::Ref<engine::Sprite> defaultSprite) {
  // Stored before the request starts, because a cached picture reports during the call below.
  onDownloadComplete = std::move(callback);
  SetWebSprite(address, std::move(defaultSprite));
}

void WebImage::SetWebSprite(const std::string& address, engine::Ref<engine::Sprite> defaultSprite) {
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  if (address.empty()) {
    if (isInRequest) {
      if (manager) manager->ClearSpriteCallback(this);
      isInRequest = false;
    }
    SetImageSprite(std::move(defaultSprite));
    url = address;
    Report(false);
    return;
  }
  if (address == url) {
    // While the request still runs, its end will report to the callback stored last; reporting
    // here as well would call it twice.
    if (!isInRequest) Report(true);
    return;
  }
  isInRequest = true;
  url = address;
  // Leaves the download of the previous address, whose late picture would otherwise replace the
  // new one.
  if (manager) manager->ClearSpriteCallback(this);
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  const std::string local = cache.GetLocalCacheUrl(url);
  if (engine::Ref<engine::Sprite> cached = cache.LoadCacheSprite(url, local)) {
    isInRequest = false;
    SetImageSprite(cached);
    Report(true);
    return;
  }
  if (defaultSprite) SetImageSprite(defaultSprite);
  if (!manager) {
    engine::Debug::LogError("WebImage: there is no WebImageDownloadManager to fetch " + url);
    OnLoadFail("there is no WebImageDownloadManager");
    return;
  }
  if (!local.empty()) {
    manager->DownLoadSpriteFile(local, this, false);
  } else {
    manager->DownLoadSpriteFile(url, this, true);
  }
}

void WebImage::SetImageSprite(engine::Ref<engine::Sprite> picture) {
  sprite = std::move(picture);
  if (sprite && aspectFitWidth) ImageKit::AspectFitWidth(*this);
}

void WebImage::OnLoadComplete(engine::Ref<engine::Sprite> picture) {
  if (!IsEnableWebSpriteLoading()) return;
  isInRequest = false;
  const bool shown = static_cast<bool>(picture);
  if (shown) {
    SetImageSprite(std::move(picture));
  } else {
    url.clear();  // nothing shows for this address: the next call asks again
  }
  Report(shown);
}

void WebImage::OnLoadFail(std::string) {
  if (!IsEnableWebSpriteLoading()) return;
  url.clear();
  isInRequest = false;
  Report(false);
}

void WebImage::Report(bool shown) const {
  if (onDownloadComplete) onDownloadComplete(shown);
}

void WebImage::OnDestroyed() {
  // The downloads hold plain pointers to their listeners, so this one must be taken out before the
  // object goes.
  if (engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance())
    manager->ClearSpriteCallback(this);
  engine::ui::Image::OnDestroyed();
}

void WebImage::Describe(engine::TypeBuilder<WebImage>& t) {
  t.Base<engine::ui::Image>();
  t.Field("aspectFitWidth", &WebImage::aspectFitWidth);
}

}  // namespace Com::Qarn::AppBase
