#pragma once
// Sprite: a rectangle of a texture, in pixels, with its pivot and pixels per unit.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Object {
 public:
  Sprite() = default;
  Sprite(Ref<Texture> tex, const Rect& pixelRect, float ppu = 100.0f)
      : texture(std::move(tex)), rect(pixelRect), pixelsPerUnit(ppu) {}

  Ref<Texture> texture;
  Rect rect;                  // pixels of the texture
  Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle
  float pixelsPerUnit = 100.0f;
};

}  // namespace engine
