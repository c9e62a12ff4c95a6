#pragma once
// The picture the software renderer draws: 32-bit pixels 0xAARRGGBB in rows from the top (the
// layout of an SDL surface), and a depth value per pixel (smaller is nearer). Screen points
// (origin bottom-left, y up) meet pixel rows as row = height - 1 - floor(y).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine::desktop {

// Pixels x0 <= x < x1 of rows y0 <= y < y1 (rows from the top).
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const;
};

class Framebuffer {
 public:
  static constexpr float kFarDepth = 3.0f;  // beyond every clip-space depth

  // Sizes below 1 become 1; the pixels are kept only when the size is unchanged.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }

  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  float* DepthRow(int y) { return depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  void Clear(std::uint32_t argb);
  void ClearDepth();

  // The pixel holding a screen point; transparent black outside the picture.
  std::uint32_t PixelAtScreen(float x, float y) const;
  Color ColorAtScreen(float x, float y) const;
  // RGBA bytes with rows bottom-up (the layout of Texture and of the PNG writer).
  std::vector<std::uint8_t> ToRgba() const;

  static std::uint32_t Pack(const Color& c);
  static Color Unpack(std::uint32_t argb);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<float> depth_;
};

}  // namespace engine::desktop
