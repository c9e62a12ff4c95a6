#pragma once
// Image: a sprite in a UI rectangle; also a layout element whose preferred size is the sprite's
// pixel size.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool preserveAspect = false;

  // Clamped to [0, 1]; a value that is not a number counts as 0.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // The sprite's size in canvas units (pixels at 100 pixels per unit); zero without a sprite.
  Vector2 NativeSize() const;
  void SetNativeSize() override;

  float MinWidth() const override { return 0.0f; }
  float PreferredWidth() const override { return NativeSize().x; }
  float MinHeight() const override { return 0.0f; }
  float PreferredHeight() const override { return NativeSize().y; }

  static void Describe(TypeBuilder<Image>& t);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
