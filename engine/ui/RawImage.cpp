/*
 * Sizes the rectangle to the part of the texture that uvRect selects, so one unit matches one
 * texture pixel.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vector2 RawImage::NativeSize() const {
  const Texture* tex = texture.Get();
  if (!tex) return {};
  // A 256 pixel wide texture with a uv width of 0.3 gives 76.8, rounded to 77.
  return {std::round(static_cast<float>(tex->Width()) * uvRect.width),
          std::round(static_cast<float>(tex->Height()) * uvRect.height)};
}

void RawImage::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !texture) return;
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(NativeSize());
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
  t.Base<Graphic>();
  t.Field("texture", &RawImage::texture);
  t.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine::ui
