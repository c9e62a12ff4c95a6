/*
 * Shows the texture of an address, taken from the memory cache, a local copy or a download, and
 * reports the result through one callback. SetWebTexture records the address and marks the request
 * as open; OnLoadComplete or OnLoadFail closes it later. A failed request clears the stored
 * address, which is what lets the same address be asked for again.
 */
#include "baselib/webimage2/WebRawImage.h"

#include <utility>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage2/WebImageCacheManager.h"
#include "baselib/webimage2/WebImageDownloadManager.h"
#include "engine/log/Debug.h"

namespace Com::Qarn::WebImage2 {

void WebRawImage::SetWebTexture(const std::string& address, std::function<void(bool)> callback,
                                engine::Ref<engine::Texture> defaultTexture) {
  // Stored first, because the call below may report before it returns.
  onDownloadComplete = std::move(callback);
  SetWebTexture(address, std::move(defaultTexture));
}

void WebRawImage::SetWebTexture(const std::string& address, engine::Ref<engine::Texture> defaultTexture) {
  // The same address again: a finished one reports success at once, a pending one stays silent
  // until its download reports.
  if (!address.empty() && address == url) {
    if (!isInRequest) Report(true);
    return;
  }
  if (address.empty()) {
    if (defaultTexture) SetImageTexture(defaultTexture);
    Report(false);
    return;
  }
  url = address;
  isInRequest = true;
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  // Withdraws from earlier downloads before the cache lookup, so this happens even when the new
  // picture is already in memory.
  if (manager) manager->ClearDownloadingIfExists(static_cast<IWebTexture2DLoading*>(this));
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  if (engine::Ref<engine::Texture> cached = cache.GetMemoryCacheTexture2D(url, true)) {
    isInRequest = false;
    SetImageTexture(cached);
    Report(true);
    return;
  }
  if (defaultTexture) SetImageTexture(defaultTexture);
  if (!manager) {
    engine::Debug::LogError("WebRawImage: there is no WebImageDownloadManager to fetch " + url);
    OnLoadFail();
    return;
  }
  const std::string local = cache.GetLocalCacheUrl(url);
  // The last argument asks for a disk copy, which is pointless when the source is the local copy
  // itself.
  if (local.empty()) {
    manager->DownLoadTexture2DFile(url, this, true);
  } else {
    manager->DownLoadTexture2DFile(local, this, false);
  }
}

void WebRawImage::SetImageTexture(engine::Ref<engine::Texture> picture) {
  texture = std::move(picture);
  if (texture && aspectFitWidth) ::Com::Qarn::AppBase::ImageKit::AspectFitWidth(*this);
}

void WebRawImage::OnLoadComplete(engine::Ref<engine::Texture> picture) {
  if (!IsAlive()) return;
  isInRequest = false;
  const bool shown = static_cast<bool>(picture);
  if (shown) {
    SetImageTexture(std::move(picture));
  } else {
    url.clear();  // nothing shows for this address: the next call asks again
  }
  Report(shown);
}

void WebRawImage::OnLoadFail() {
  if (!IsAlive()) return;
  // The state is settled before Report, since the callback may call SetWebTexture again at once.
  url.clear();
  isInRequest = false;
  Report(false);
}

void WebRawImage::Report(bool shown) const {
  if (onDownloadComplete) onDownloadComplete(shown);
}

void WebRawImage::OnDestroyed() {
  if (engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance())
    manager->ClearDownloadingIfExists(static_cast<IWebTexture2DLoading*>(this));
  engine::ui::RawImage::OnDestroyed();
}

void WebRawImage::Describe(engine::TypeBuilder<WebRawImage>& t) {
  t.Base<engine::ui::RawImage>();
  t.Field("aspectFitWidth", &WebRawImage::aspectFitWidth);
}

}  // namespace Com::Qarn::WebImage2
