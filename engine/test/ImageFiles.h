#pragma once
// Encoded pictures for tests: PNG and JPEG bytes of RGBA pixels (rows bottom-up, as in Texture),
// and a few pixel patterns.

#include <cstdint>
#include <vector>

namespace engine::test {

struct ImageFiles {
  static std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba);
  // Alpha is dropped; quality 1 to 100.
  static std::vector<std::uint8_t> Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba, int quality = 95);

  // Pixel (x, y) = (x * 255 / w, y * 255 / h, 128, 255): each pixel tells where it is.
  static std::vector<std::uint8_t> Gradient(int width, int height);
  // Every pixel the same colour.
  static std::vector<std::uint8_t> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                         std::uint8_t a = 255);
  // Seeded noise (incompressible: its PNG is about as large as the pixels).
  static std::vector<std::uint8_t> Noise(int width, int height, std::uint64_t seed);
};

}  // namespace engine::test
