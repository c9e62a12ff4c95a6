/*
 * Delivers the texture to a callback instead of a scene target, so transparency, error pictures
 * and sprites have no effect here.
 */
#pragma once

#include "baselib/webimage/BaseWebLoaderDetails.h"
#include "engine/core/Delegate.h"

namespace Com::Qarn::AppBase {

class LoadTextureLoaderDetails : public BaseWebLoaderDetails {
 public:
  LoadTextureLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader,
                           engine::Delegate<void(engine::Ref<engine::Texture>)> action)
      : BaseWebLoaderDetails(loader), loadAction(std::move(action)) {}

  // Passing false keeps the loading placeholder out of SetImage, which would otherwise hand it to
  // the callback as a result.
  void LoadImage() override { FetchTexture(false); }
  void LoadErrorImage() override {}
  void SetImage(engine::Ref<engine::Sprite>) override {}
  void SetImage(engine::Ref<engine::Texture> texture) override {
    if (loadAction.IsAlive()) loadAction(texture);
  }
  void SetTransparent() override {}

  engine::Delegate<void(engine::Ref<engine::Texture>)> loadAction;
};

}  // namespace Com::Qarn::AppBase
