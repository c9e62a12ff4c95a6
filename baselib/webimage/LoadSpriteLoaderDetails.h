/*
 * Delivers the sprite to a callback instead of a scene target, so transparency, error pictures and
 * textures have no effect here.
 */
#pragma once

#include "baselib/webimage/BaseWebLoaderDetails.h"
#include "engine/core/Delegate.h"

namespace Com::Qarn::AppBase {

class LoadSpriteLoaderDetails : public BaseWebLoaderDetails {
 public:
  LoadSpriteLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader,
                          engine::Delegate<void(engine::Ref<engine::Sprite>)> action)
      : BaseWebLoaderDetails(loader), loadAction(std::move(action)) {}

  // Passing false keeps the loading placeholder out of SetImage, which would otherwise hand it to
  // the callback as a result.
  void LoadImage() override { FetchSprite(false); }
  void LoadErrorImage() override {}
  void SetImage(engine::Ref<engine::Sprite> sprite) override {
    if (loadAction.IsAlive()) loadAction(sprite);
  }
  void SetImage(engine::Ref<engine::Texture>) override {}
  void SetTransparent() override {}

  engine::Delegate<void(engine::Ref<engine::Sprite>)> loadAction;
};

}  // namespace Com::Qarn::AppBase
