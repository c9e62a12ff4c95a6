/*
 * SetWebSprite settles what it can without a download, then registers this image with the download
 * manager, whose answer comes back through OnLoadComplete or OnLoadFail. Both url and isInRequest
 * are set before the lookup, so a repeated address can be recognised while its download runs.
 * Settled requests end in Report, which may run before SetWebSprite returns.
 */
#include "baselib/webimage2/WebImage.h"

#include <utility>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage2/WebImageCacheManager.h"
#include "baselib/webimage2/WebImageDownloadManager.h"
#include "engine/log/Debug.h"

namespace Com::Qarn::WebImage2 {

void WebImage::SetWebSprite(const std::string& address, std::function<void(bool)> callback,
                            engine::Ref<engine::Sprite> defaultSprite, bool isRepeatRequest, int expired,
                            bool isClampWrapMode) {
  onDownloadComplete = std::move(callback);
  SetWebSprite(address, std::move(defaultSprite), isRepeatRequest, expired, isClampWrapMode);
}

void WebImage::SetWebSprite(const std::string& address, engine::Ref<engine::Sprite> defaultSprite, bool isRepeatRequest,
                            int expired, bool isClampWrapMode) {
  // A repeat request gets past this shortcut, but the memory caches below can still answer it
  // without a download.
  if (!address.empty() && address == url && !isRepeatRequest) {
    if (!isInRequest) Report(true);
    return;
  }
  if (address.empty()) {
    // A null default leaves the current picture in place.
    if (defaultSprite) SetImageSprite(defaultSprite);
    Report(false);
    return;
  }
  url = address;
  isInRequest = true;
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  // The manager finds listeners by pointer, so this passes the same base pointer that a download
  // was given. Withdrawing first keeps a late result for the previous address away.
  if (manager) manager->ClearDownloadingIfExists(static_cast<IWebSpriteLoading*>(this));
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  // The lifetime in `expired` plays no part here; it applies to the disk copy alone.
  if (engine::Ref<engine::Sprite> cached = cache.GetMemoryCacheSprite(url, true)) {
    isInRequest = false;
    SetImageSprite(cached);
    Report(true);
    return;
  }
  if (defaultSprite) SetImageSprite(defaultSprite);
  if (!manager) {
    engine::Debug::LogError("WebImage: there is no WebImageDownloadManager to fetch " + url);
    // Goes through the failure path so that url is emptied and a later call can try again.
    OnLoadFail();
    return;
  }
  const std::string local = cache.GetLocalCacheUrl(url);
  // With `expired` at 86400, a copy written 90000 seconds ago is fetched from the web again; with
  // 0 the lifetime is 604800 and the same copy is used.
  if (local.empty() || cache.IsCacheExpired(url, expired)) {
    manager->DownLoadSpriteFile(url, this, true, isClampWrapMode);
  } else {
    // The bytes are already on disk, so saving is off. The file address is the download's key,
    // which keeps it apart from a web download of the same picture.
    manager->DownLoadSpriteFile(local, this, false, isClampWrapMode);
  }
}

void WebImage::SetImageSprite(engine::Ref<engine::Sprite> picture) {
  sprite = std::move(picture);
  if (sprite && aspectFitWidth) ::Com::Qarn::AppBase::ImageKit::AspectFitWidth(*this);
}

void WebImage::OnLoadComplete(engine::Ref<engine::Sprite> picture) {
  if (!IsAlive()) return;
  isInRequest = false;
  const bool shown = static_cast<bool>(picture);
  if (shown) {
    SetImageSprite(std::move(picture));
  } else {
    url.clear();  // nothing shows for this address: the next call asks again
  }
  Report(shown);
}

void WebImage::OnLoadFail() {
  if (!IsAlive()) return;
  // Emptied before Report, so the callback can request the same address again.
  url.clear();
  isInRequest = false;
  Report(false);
}

void WebImage::Report(bool shown) const {
  if (onDownloadComplete) onDownloadComplete(shown);
}

void WebImage::OnDestroyed() {
  // Downloads hold raw listener pointers, so this one must be gone before the object is.
  if (engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance())
    manager->ClearDownloadingIfExists(static_cast<IWebSpriteLoading*>(this));
  engine::ui::Image::OnDestroyed();
}

void WebImage::Describe(engine::TypeBuilder<WebImage>& t) {
  t.Base<engine::ui::Image>();
  t.Field("aspectFitWidth", &WebImage::aspectFitWidth);
}

}  // namespace Com::Qarn::WebImage2
