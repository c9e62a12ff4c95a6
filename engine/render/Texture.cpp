/*
 * Allocates pixel buffers so that their length matches width * height * 4.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

Texture::Texture(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {
  // Widened before multiplying, since 30000 * 30000 * 4 would overflow an int. A 2 x 3 texture
  // takes 24 bytes.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0u);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
  const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
  if (pixels_.size() != size) pixels_.assign(size, 0u);
}

}  // namespace engine
