#pragma once
// The per-mode worker of a WebImageLoader: where the picture goes and what shows while it loads
// or after an error.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::AppBase {

class WebImageLoader;

class BaseWebLoaderDetails {
 public:
  explicit BaseWebLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader) : WebImageLoader(loader) {}
  virtual ~BaseWebLoaderDetails() = default;

  virtual void LoadImage() = 0;
  virtual void LoadErrorImage() = 0;
  virtual void SetImage(engine::Ref<engine::Sprite> sprite) = 0;
  virtual void SetImage(engine::Ref<engine::Texture> texture) = 0;
  virtual void SetTransparent() = 0;

  ::Com::Qarn::AppBase::WebImageLoader* WebImageLoader;
  // The target's instance id; 0 without a target.
  int UniqueId = 0;

 protected:
  // Looks the loader's address up in the memory caches, else asks the download manager (the
  // disk copy when there is one, without writing it again). A target mode first makes the
  // target transparent (when asked) and shows the loading placeholder on a miss.
  void FetchSprite(bool target);
  void FetchTexture(bool target);
};

}  // namespace Com::Qarn::AppBase
