/*
 * Runs one load for a WebImageLoader in a fixed order: hide the target, try the memory caches,
 * show the placeholder, then hand over to the download manager. A cache hit or a missing manager
 * is reported to the loader before the call returns. The sprite and texture paths take the same
 * steps and differ in the picture type.
 */
#include "baselib/webimage/BaseWebLoaderDetails.h"

#include "baselib/webimage/WebImageCacheManager.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "baselib/webimage/WebImageLoader.h"

namespace Com::Qarn::AppBase {

namespace {
constexpr const char* kNoManager = "there is no WebImageDownloadManager";
}

void BaseWebLoaderDetails::FetchSprite(bool target) {
  ::Com::Qarn::AppBase::WebImageLoader& loader = *WebImageLoader;
  if (target && loader.LoadingTransparent) SetTransparent();
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  const std::string local = cache.GetLocalCacheUrl(loader.Url);
  // A hit returns before the placeholder is set, so a cached picture appears without a flash of
  // it.
  if (engine::Ref<engine::Sprite> sprite = cache.LoadCacheSprite(loader.Url, local)) {
    loader.OnLoadComplete(sprite);
    return;
  }
  if (target && loader.LoadingSprite) SetImage(loader.LoadingSprite);
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  if (!manager) {
    loader.OnLoadFail(kNoManager);
    return;
  }
  // An empty local address means there is no disk copy, so the web address is fetched and the
  // loader's Cached choice is passed on.
  if (local.empty()) {
    manager->DownLoadSpriteFile(loader.Url, &loader, loader.Cached);
  } else {
    manager->DownLoadSpriteFile(local, &loader, false);
  }
}

void BaseWebLoaderDetails::FetchTexture(bool target) {
  ::Com::Qarn::AppBase::WebImageLoader& loader = *WebImageLoader;
  if (target && loader.LoadingTransparent) SetTransparent();
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  const std::string local = cache.GetLocalCacheUrl(loader.Url);
  if (engine::Ref<engine::Texture> texture = cache.LoadCacheTexture2D(loader.Url, local)) {
    loader.OnLoadComplete(texture);
    return;
  }
  // SetImage may also undo SetTransparent, as RawImageLoaderDetails does, which makes the
  // placeholder visible.
  if (target && loader.LoadingTexture) SetImage(loader.LoadingTexture);
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  if (!manager) {
    loader.OnLoadFail(kNoManager);
    return;
  }
  if (local.empty()) {
    manager->DownLoadTexture2DFile(loader.Url, &loader, loader.Cached);
  } else {
    manager->DownLoadTexture2DFile(local, &loader, false);
  }
}

}  // namespace Com::Qarn::AppBase
