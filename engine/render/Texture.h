#pragma once
// Texture: RGBA8 pixels, plain data (no GPU side headless).

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Object {
 public:
  Texture() = default;
  // A texture of that size, every pixel transparent black. Negative sizes become 0.
  Texture(int width, int height);
  // A texture of those pixels (four bytes each, rows bottom-up); a buffer of another size is
  // replaced by transparent black.
  Texture(int width, int height, std::vector<std::uint8_t> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Four bytes per pixel, rows bottom-up.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::vector<std::uint8_t>& Pixels() { return pixels_; }

  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
