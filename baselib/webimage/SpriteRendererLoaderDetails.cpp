/*
 * Shows sprites on a sprite renderer, skipping the work if the renderer is gone. SetImage follows
 * a new sprite with the original alpha, undoing an earlier SetTransparent.
 */
#include "baselib/webimage/SpriteRendererLoaderDetails.h"

#include "baselib/webimage/WebImageLoader.h"

namespace Com::Qarn::AppBase {

SpriteRendererLoaderDetails::SpriteRendererLoaderDetails(::Com::Qarn::AppBase::WebImageLoader* loader,
                                                         engine::Ref<engine::SpriteRenderer> target)
    : BaseSpriteLoaderDetails(loader), spriteRenderer(std::move(target)) {
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) UniqueId = r->Id();
}

void SpriteRendererLoaderDetails::SetImage(engine::Ref<engine::Sprite> sprite) {
  engine::SpriteRenderer* r = spriteRenderer.Get();
  if (r == nullptr) return;
  r->SetSprite(std::move(sprite));
  if (WebImageLoader->LoadingTransparent) SetAlpha(WebImageLoader->OriginAlpha);
}

void SpriteRendererLoaderDetails::LoadErrorImage() {
  // Without an error sprite the renderer keeps whatever it shows, even if that is still
  // transparent.
  if (WebImageLoader->ErrorSprite) SetImage(WebImageLoader->ErrorSprite);
}

void SpriteRendererLoaderDetails::SetAlpha(float alpha) {
  engine::SpriteRenderer* r = spriteRenderer.Get();
  if (r == nullptr) return;
  // The color is read, changed and written back whole, so a tint in red, green and blue survives
  // the fade.
  engine::Color c = r->Color();
  c.a = alpha;
  r->SetColor(c);
}

}  // namespace Com::Qarn::AppBase
