#pragma once
// RawImage: a texture (or part of it, uvRect) in a UI rectangle.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  Ref<Texture> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // The texture's pixel size times the uv rectangle; zero without a texture.
  Vector2 NativeSize() const;
  void SetNativeSize() override;

  static void Describe(TypeBuilder<RawImage>& t);
};

}  // namespace engine::ui
