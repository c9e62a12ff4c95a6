/*
 * Puts a loader's sprites on one UI image. The image is looked up through its Ref at every use,
 * and a null result turns the call into a no-op. The loader supplies the error sprite and the
 * alpha to restore.
 */
#include "baselib/webimage/UiImageLoaderDetails.h"

#include "baselib/webimage/WebImageLoader.h"

namespace Com::Qarn::AppBase {

UiImageLoaderDetails::UiImageLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader,
                                           engine::Ref<engine::ui::Image> image, bool nativeSize)
    : BaseSpriteLoaderDetails(loader), uiImage(std::move(image)), setNativeSize(nativeSize) {
  if (engine::ui::Image* i = uiImage.Get()) UniqueId = i->Id();
}

void UiImageLoaderDetails::SetImage(engine::Ref<engine::Sprite> sprite) {
  engine::ui::Image* image = uiImage.Get();
  if (image == nullptr) return;
  image->sprite = std::move(sprite);
  if (setNativeSize) image->SetNativeSize();
  // Undoes SetTransparent; the error sprite also comes through here, so it becomes visible too.
  if (WebImageLoader->LoadingTransparent) SetAlpha(WebImageLoader->OriginAlpha);
}

void UiImageLoaderDetails::LoadErrorImage() {
  if (WebImageLoader->ErrorSprite) SetImage(WebImageLoader->ErrorSprite);
}

void UiImageLoaderDetails::SetAlpha(float alpha) {
  if (engine::ui::Image* image = uiImage.Get()) image->color.a = alpha;
}

}  // namespace Com::Qarn::AppBase
