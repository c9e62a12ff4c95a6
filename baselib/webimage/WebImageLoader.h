#pragma once
// A one-shot, chained request for a picture by address:
//
//   WebImageLoader::Get()->SetUrl(url).Into(image).SetErrorImage(broken).Start();
//
// Start looks the picture up in the memory caches (a hit completes before Start returns), then
// asks the download manager (for the disk copy when there is one). The loader keeps itself alive
// until it finishes, which it does exactly once: completed, failed or cancelled (a newer loader
// for the same target cancels it). End actions run in every outcome.

#include <memory>
#include <string>

#include "baselib/webimage/ActionSet.h"
#include "baselib/webimage/BaseWebLoaderDetails.h"
#include "baselib/webimage/IWebSpriteLoading.h"
#include "baselib/webimage/IWebTexture2DLoading.h"
#include "baselib/webimage/WebLoaderType.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Com::Qarn::AppBase {

class WebImageLoader : public IWebSpriteLoading,
                       public IWebTexture2DLoading,
                       public std::enable_shared_from_this<WebImageLoader> {
  struct Key {};

 public:
  using Action = engine::Delegate<void()>;
  using SpriteAction = engine::Delegate<void(engine::Ref<engine::Sprite>)>;
  using TextureAction = engine::Delegate<void(engine::Ref<engine::Texture>)>;
  using ErrorAction = engine::Delegate<void(std::string)>;

  static std::shared_ptr<WebImageLoader> Get();
  explicit WebImageLoader(Key) {}  // through Get only

  // The address; its canonical form from Start on.
  std::string Url;
  ::Com::Qarn::AppBase::WebLoaderType WebLoaderType = ::Com::Qarn::AppBase::WebLoaderType::None;
  std::shared_ptr<BaseWebLoaderDetails> LoaderDetails;
  bool LoadingTransparent = false;
  float OriginAlpha = 1.0f;
  // Write a web download to the disk cache.
  bool Cached = true;
  bool EnableLog = false;
  engine::Ref<engine::Texture> LoadingTexture;
  engine::Ref<engine::Sprite> LoadingSprite;
  engine::Ref<engine::Texture> ErrorTexture;
  engine::Ref<engine::Sprite> ErrorSprite;

  const ActionSet<>& StartActionList() const { return start_; }
  const ActionSet<>& DownloadedActionList() const { return downloaded_; }
  const ActionSet<engine::Ref<engine::Sprite>>& LoadedSpriteActionList() const { return loadedSprite_; }
  const ActionSet<engine::Ref<engine::Texture>>& LoadedTextureActionList() const { return loadedTexture_; }
  const ActionSet<>& CancelActionList() const { return cancel_; }
  const ActionSet<>& EndActionList() const { return end_; }
  const ActionSet<std::string>& ErrorActionList() const { return error_; }
  // The details' target id; 0 without details.
  int UniqueId() const { return LoaderDetails ? LoaderDetails->UniqueId : 0; }

  WebImageLoader& SetUrl(std::string url);
  WebImageLoader& SetLoadingTransparent(bool loadingTransparent, float originAlpha = 1.0f);
  WebImageLoader& Load(SpriteAction action);
  WebImageLoader& Load(TextureAction action);
  WebImageLoader& Into(engine::Ref<engine::ui::Image> image, bool setNativeSize = false);
  WebImageLoader& Into(engine::Ref<engine::ui::RawImage> image, bool setNativeSize = false);
  WebImageLoader& Into(engine::Ref<engine::SpriteRenderer> renderer);
  WebImageLoader& Into(engine::Ref<engine::Renderer> renderer);
  WebImageLoader& SetCached(bool cached);
  WebImageLoader& SetEnableLog(bool enableLog);
  WebImageLoader& SetLoadingImage(engine::Ref<engine::Texture> texture);
  WebImageLoader& SetLoadingImage(engine::Ref<engine::Sprite> sprite);
  WebImageLoader& SetErrorImage(engine::Ref<engine::Texture> texture);
  WebImageLoader& SetErrorImage(engine::Ref<engine::Sprite> sprite);
  WebImageLoader& WithStartAction(Action action);
  WebImageLoader& WithDownloadedAction(Action action);
  WebImageLoader& WithLoadedSpriteAction(SpriteAction action);
  WebImageLoader& WithLoadedTextureAction(TextureAction action);
  WebImageLoader& WithErrorAction(ErrorAction action);
  WebImageLoader& WithCancelAction(Action action);
  WebImageLoader& WithEndAction(Action action);

  // Runs the request; the start actions run just before the lookup.
  WebImageLoader& Start();
  void Error(std::string message);
  void Finish();
  // Cancels: cancel actions, off the download's listeners (the download goes on), Finish.
  void ClearListener();
  bool IsFinished() const { return finished_; }

  bool IsEnableWebSpriteLoading() const override { return true; }
  bool IsEnableWebTexture2DLoading() const override { return true; }
  // Results after the loader finished are ignored.
  void OnLoadComplete(engine::Ref<engine::Sprite> sprite) override;
  void OnLoadComplete(engine::Ref<engine::Texture> texture) override;
  void OnLoadFail(std::string errorMsg) override;

 private:
  void Log(const std::string& line) const;

  ActionSet<> start_;
  ActionSet<> downloaded_;
  ActionSet<engine::Ref<engine::Sprite>> loadedSprite_;
  ActionSet<engine::Ref<engine::Texture>> loadedTexture_;
  ActionSet<> cancel_;
  ActionSet<> end_;
  ActionSet<std::string> error_;
  std::shared_ptr<WebImageLoader> self_;  // held from Start to Finish
  bool finished_ = false;
};

}  // namespace Com::Qarn::AppBase
