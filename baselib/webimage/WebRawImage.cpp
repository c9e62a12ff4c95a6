/*
 * Shows the texture of an address, from the cache when it is there and otherwise by registering
 * this object as a listener with the download manager. SetWebTexture withdraws the earlier
 * registration before it looks up a new address. A download answers through OnLoadComplete or
 * OnLoadFail, and Report passes the outcome to the callback. Together url and isInRequest tell
 * whether an address is pending, shown or free to be asked for again.
 */
#include "baselib/webimage/WebRawImage.h"

#include <utility>

#include "baselib/kits/ImageKit.h"
#include "baselib/webimage/WebImageCacheManager.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "engine/log/Debug.h"

namespace Com::Qarn::AppBase {

void WebRawImage::SetWebTexture(const std::string& address, std::function<void(bool)> callback,
                                engine::Ref<engine::Texture> defaultTexture) {
  // Stored first because the other overload can report before it returns, for example on a cache
  // hit.
  onDownloadComplete = std::move(callback);
  SetWebTexture(address, std::move(defaultTexture));
}

// Leaves the callback of an earlier call in place, so that one hears this request too.
void WebRawImage::SetWebTexture(const std::string& address, engine::Ref<engine::Texture> defaultTexture) {
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  if (address.empty()) {
    if (isInRequest) {
      if (manager) manager->ClearTextureCallback(this);
      isInRequest = false;
    }
    // Here a null default clears the picture, whereas during a download a null default leaves the
    // old one showing.
    SetImageTexture(std::move(defaultTexture));
    url = address;
    Report(false);
    return;
  }
  // A repeated address starts nothing: if it is shown, true is reported at once; if it is pending,
  // the running download reports later.
  if (address == url) {
    if (!isInRequest) Report(true);
    return;
  }
  isInRequest = true;
  url = address;
  // Withdrawn before the lookup, so a late result for the previous address cannot replace the new
  // picture.
  if (manager) manager->ClearTextureCallback(this);
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  const std::string local = cache.GetLocalCacheUrl(url);
  if (engine::Ref<engine::Texture> picture = cache.LoadCacheTexture2D(url, local)) {
    isInRequest = false;
    SetImageTexture(picture);
    Report(true);
    return;
  }
  if (defaultTexture) SetImageTexture(defaultTexture);
  if (!manager) {
    engine::Debug::LogError("WebRawImage: there is no WebImageDownloadManager to fetch " + url);
    OnLoadFail("there is no WebImageDownloadManager");
    return;
  }
  // The file address of a disk copy takes precedence over the web address.
  if (!local.empty()) {
    manager->DownLoadTexture2DFile(local, this, false);
  } else {
    manager->DownLoadTexture2DFile(url, this, true);
  }
}

void WebRawImage::SetImageTexture(engine::Ref<engine::Texture> picture) {
  texture = std::move(picture);
  // A null texture is stored as it is and skips the fit, which needs a picture to work from.
  if (texture && aspectFitWidth) ImageKit::AspectFitWidth(*this);
}

void WebRawImage::OnLoadComplete(engine::Ref<engine::Texture> picture) {
  if (!IsEnableWebTexture2DLoading()) return;
  isInRequest = false;
  const bool shown = static_cast<bool>(picture);
  if (shown) {
    SetImageTexture(std::move(picture));
  } else {
    url.clear();  // nothing shows for this address: the next call asks again
  }
  Report(shown);
}

void WebRawImage::OnLoadFail(std::string) {
  if (!IsEnableWebTexture2DLoading()) return;
  // Cleared before Report, so a callback may ask for the same address again without it passing for
  // one already shown.
  url.clear();
  isInRequest = false;
  Report(false);
}

void WebRawImage::Report(bool shown) const {
  if (onDownloadComplete) onDownloadComplete(shown);
}

void WebRawImage::OnDestroyed() {
  // The manager was handed a raw pointer to this object, so it is withdrawn before the base class
  // tears down.
  if (engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance())
    manager->ClearTextureCallback(this);
  engine::ui::RawImage::OnDestroyed();
}

void WebRawImage::Describe(engine::TypeBuilder<WebRawImage>& t) {
  t.Base<engine::ui::RawImage>();
  t.Field("aspectFitWidth", &WebRawImage::aspectFitWidth);
}

}  // namespace Com::Qarn::AppBase
