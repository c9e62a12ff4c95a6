#pragma once
// The scene component that owns the first web image module's running downloads, one per
// address, and runs their routines. Made by the start-up hook once per run (it survives scene
// loads); when made, it clears the disk cache once per installation.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "baselib/singletons/MonoSingleton.h"
#include "baselib/webimage/IWebSpriteLoading.h"
#include "baselib/webimage/IWebTexture2DLoading.h"
#include "baselib/webimage/WebImageDownloader.h"
#include "engine/core/TypeBuilder.h"

namespace Com::Qarn::AppBase {

class WebImageDownloadManager : public MonoSingleton<WebImageDownloadManager> {
 public:
  static constexpr const char* DeleteCacheDirKey = "DeleteCacheDir";
  using DownloaderMap = std::vector<std::pair<std::string, std::shared_ptr<WebImageDownloader>>>;

  // The start-up hook: makes the scene object "WebImageDownloadManager" with this component,
  // unless a live one exists.
  static void OnRuntimeMethodLoad();

  // Joins the running download of `url` (exact match; its own saveCache stays) or starts one.
  void DownLoadSpriteFile(const std::string& url, IWebSpriteLoading* callbacks, bool saveCache);
  void DownLoadTexture2DFile(const std::string& url, IWebTexture2DLoading* callbacks, bool saveCache);
  // Removes the listener from the first download holding it; the download goes on.
  void ClearSpriteCallback(IWebSpriteLoading* callbacks);
  void ClearTextureCallback(IWebTexture2DLoading* callbacks);
  void RemoveDownloader(const std::string& url);

  // The running downloads by address, in the order they started.
  const DownloaderMap& DownloaderDict() const { return downloaders_; }

  static void Describe(engine::TypeBuilder<WebImageDownloadManager>& t);

 protected:
  void Wake() override;

 private:
  std::shared_ptr<WebImageDownloader> Find(const std::string& url) const;
  // A download for `url` entered in the map, then started.
  template <class I>
  void Begin(const std::string& url, I* callbacks, bool saveCache);
  // Downloads whose map entry went while they still tell their listeners.
  std::vector<std::shared_ptr<WebImageDownloader>> Finishing();

  DownloaderMap downloaders_;
  std::vector<std::weak_ptr<WebImageDownloader>> finishing_;
};

}  // namespace Com::Qarn::AppBase
