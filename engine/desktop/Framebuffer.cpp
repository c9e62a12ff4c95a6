/*
 * Keeps colour and depth in two arrays of equal size and converts between packed pixels, float
 * colours and bottom-up RGBA bytes. Rows are found from the current width, so Resize has to come
 * before any drawing. Lookups by screen point flip y in PixelAtScreen, which ColorAtScreen builds
 * on.
 */
#include "engine/desktop/Framebuffer.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

namespace {
std::uint32_t Byte(float channel) {
  if (!(channel > 0.0f)) return 0;  // NaN too
  if (channel >= 1.0f) return 255;
  return static_cast<std::uint32_t>(std::lround(channel * 255.0f));
}
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  // Rectangles that don't meet come out with x1 < x0 or y1 < y0, which Empty() reports as empty.
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Framebuffer::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Same size: old colours and depths both stay, so a fresh frame still needs Clear and
  // ClearDepth.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  pixels_.assign(n, 0xFF000000u);
  depth_.assign(n, kFarDepth);
}

void Framebuffer::Clear(std::uint32_t argb) {
  std::fill(pixels_.begin(), pixels_.end(), argb);
}

void Framebuffer::ClearDepth() {
  std::fill(depth_.begin(), depth_.end(), kFarDepth);
}

std::uint32_t Framebuffer::PixelAtScreen(float x, float y) const {
  // The negated tests turn away NaN as well as negatives. With height 100, y = 0.5 lands in row 99
  // and y = 100 in row -1, outside.
  if (!(x >= 0.0f) || !(y >= 0.0f)) return 0;
  const int col = static_cast<int>(x);
  const int row = height_ - 1 - static_cast<int>(y);
  if (col >= width_ || row < 0) return 0;
  return Row(row)[col];
}

Color Framebuffer::ColorAtScreen(float x, float y) const {
  return Unpack(PixelAtScreen(x, y));
}

std::vector<std::uint8_t> Framebuffer::ToRgba() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4u);
  std::size_t o = 0;
  for (int y = height_ - 1; y >= 0; --y) {
    const std::uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = row[x];
      out[o++] = static_cast<std::uint8_t>(p >> 16);
      out[o++] = static_cast<std::uint8_t>(p >> 8);
      out[o++] = static_cast<std::uint8_t>(p);
      out[o++] = static_cast<std::uint8_t>(p >> 24);
    }
  }
  return out;
}

std::uint32_t Framebuffer::Pack(const Color& c) {
  return Byte(c.a) << 24 | Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b);
}

Color Framebuffer::Unpack(std::uint32_t p) {
  return {static_cast<float>((p >> 16) & 255u) / 255.0f, static_cast<float>((p >> 8) & 255u) / 255.0f,
          static_cast<float>(p & 255u) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

}  // namespace engine::desktop
