#include "engine/render/Texture.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Texture::Texture(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0u);
}

}  // namespace engine
