/*
 * Shows textures on a raw UI image, checking the reference before each use so that a target
 * destroyed during a load is skipped. Placeholder and error pictures pass through SetImage, which
 * also undoes SetTransparent.
 */
#include "baselib/webimage/RawImageLoaderDetails.h"

#include "baselib/webimage/WebImageLoader.h"

namespace Com::Qarn::AppBase {

RawImageLoaderDetails::RawImageLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader,
                                             engine::Ref<engine::ui::RawImage> image, bool nativeSize)
    : BaseTextureLoaderDetails(loader), rawImage(std::move(image)), setNativeSize(nativeSize) {
  if (engine::ui::RawImage* i = rawImage.Get()) UniqueId = i->Id();
}

void RawImageLoaderDetails::SetImage(engine::Ref<engine::Texture> texture) {
  engine::ui::RawImage* image = rawImage.Get();
  if (image == nullptr) return;
  image->texture = std::move(texture);
  // The native size comes from the texture, so the texture must be assigned first.
  if (setNativeSize) image->SetNativeSize();
  if (WebImageLoader->LoadingTransparent) SetAlpha(WebImageLoader->OriginAlpha);
}

void RawImageLoaderDetails::LoadErrorImage() {
  // Without an error texture the image keeps its current texture and alpha.
  if (WebImageLoader->ErrorTexture) SetImage(WebImageLoader->ErrorTexture);
}

void RawImageLoaderDetails::SetAlpha(float alpha) {
  if (engine::ui::RawImage* image = rawImage.Get()) image->color.a = alpha;
}

}  // namespace Com::Qarn::AppBase
