#pragma once
// Reading the software renderer's pictures in tests: colours as bytes, pixels counted in a
// rectangle of screen points, a frame written as PNG and read back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/desktop/Framebuffer.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/ImageDecoder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace desktoptest {

struct Rgb {
  int r = 0, g = 0, b = 0;

  static Rgb Of(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 255u), static_cast<int>((argb >> 8) & 255u), static_cast<int>(argb & 255u)};
  }
  static Rgb Of(const engine::Color& c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
  }
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

// Each channel within `tolerance`.
inline ::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance = 1) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour " << got << ", expected " << want << " (±" << tolerance << ")";
}

inline Rgb At(const engine::desktop::Framebuffer& fb, float x, float y) {
  return Rgb::Of(fb.PixelAtScreen(x, y));
}

// Pixels of the screen rectangle (points, origin bottom-left) whose colour differs from `ground`
// by more than `tolerance` in some channel.
inline int CountOther(const engine::desktop::Framebuffer& fb, const engine::Rect& r, const Rgb& ground,
                      int tolerance = 8) {
  int n = 0;
  for (int y = static_cast<int>(std::floor(r.y)); y < static_cast<int>(std::ceil(r.y + r.height)); ++y)
    for (int x = static_cast<int>(std::floor(r.x)); x < static_cast<int>(std::ceil(r.x + r.width)); ++x) {
      if (x < 0 || y < 0 || x >= fb.Width() || y >= fb.Height()) continue;
      const Rgb c = At(fb, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (std::abs(c.r - ground.r) > tolerance || std::abs(c.g - ground.g) > tolerance ||
          std::abs(c.b - ground.b) > tolerance)
        ++n;
    }
  return n;
}

// `frame` written as the PNG file `file` and decoded from that file; none (`error` says why)
// when either step fails.
inline std::optional<engine::DecodedImage> WriteAndReadBack(const engine::desktop::Framebuffer& frame,
                                                            const std::filesystem::path& file, std::string& error) {
  if (!engine::desktop::Screenshot::Write(frame, file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return engine::ImageDecoder::Decode(bytes, &error);
}

// The pixel of a decoded picture under a screen point (rows bottom-up, as the screen's).
inline Rgb PixelOf(const engine::DecodedImage& image, float x, float y) {
  const auto column = static_cast<std::size_t>(x), row = static_cast<std::size_t>(y);
  const std::uint8_t* p = &image.rgba[(row * static_cast<std::size_t>(image.width) + column) * 4];
  return Rgb{p[0], p[1], p[2]};
}

}  // namespace desktoptest
