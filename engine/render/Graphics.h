#pragma once
// Image copies for render hooks.

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

struct Graphics {
  // Copies the pixels of `source` into `destination` (the material's pass is for a real
  // renderer: headless the pixels are copied unchanged). Textures of different sizes log an
  // error and change nothing.
  static bool Blit(const Texture& source, Texture& destination, const Material* material = nullptr);
};

}  // namespace engine
