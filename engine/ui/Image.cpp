/*
 * Turns the sprite's pixel rectangle into canvas units, used both to resize the rectangle and as
 * the preferred layout size.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
  // NaN is tested first because std::clamp would pass it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
  const Sprite* s = sprite.Get();
  if (!s) return {};
  // At 50 pixels per unit a 64 pixel wide sprite gives 64 * 2 = 128; zero or negative pixels per
  // unit count as a factor of 1.
  const float perUnit = s->pixelsPerUnit > 0.0f ? 100.0f / s->pixelsPerUnit : 1.0f;
  return {s->rect.width * perUnit, s->rect.height * perUnit};
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !sprite) return;
  const Vector2 size = NativeSize();
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(size);
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("type", &Image::type);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("fillAmount", &Image::fillAmount_);
}

}  // namespace engine::ui
