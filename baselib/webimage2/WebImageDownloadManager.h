#pragma once
// The second web image module's download manager: a scene component placed by the developer
// (nothing makes one); it lives and dies with its scene, and its downloads stop with it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "baselib/singletons/MonoSingleton.h"
#include "baselib/webimage2/IWebSpriteLoading.h"
#include "baselib/webimage2/IWebTexture2DLoading.h"
#include "baselib/webimage2/WebImageDownloader.h"
#include "engine/core/TypeBuilder.h"

namespace Com::Qarn::WebImage2 {

class WebImageDownloadManager : public ::Com::Qarn::AppBase::MonoSingleton<WebImageDownloadManager> {
 public:
  using DownloaderMap = std::vector<std::pair<std::string, std::shared_ptr<WebImageDownloader>>>;

  void DownLoadSpriteFile(const std::string& url, IWebSpriteLoading* callbacks, bool saveCache, bool isClampWrapMode);
  void DownLoadTexture2DFile(const std::string& url, IWebTexture2DLoading* callbacks, bool saveCache);
  // The web address when there is no disk copy or it is older than seven days, else the copy.
  void DownLoadByUrl(const std::string& url, IWebSpriteLoading* callbacks);
  // Removes the listener's first occurrence from the first download holding it.
  void ClearDownloadingIfExists(IWebSpriteLoading* callbacks);
  void ClearDownloadingIfExists(IWebTexture2DLoading* callbacks);

  const DownloaderMap& downloaders() const { return downloaders_; }

  static void Describe(engine::TypeBuilder<WebImageDownloadManager>& t);

 protected:
  void Wake() override;

 private:
  std::shared_ptr<WebImageDownloader> Find(const std::string& url) const;
  void Forget(const std::string& url);
  std::shared_ptr<WebImageDownloader> Make(const std::string& url);
  std::vector<std::shared_ptr<WebImageDownloader>> Finishing();

  DownloaderMap downloaders_;
  std::vector<std::weak_ptr<WebImageDownloader>> finishing_;
};

}  // namespace Com::Qarn::WebImage2
