#pragma once
// PNG bytes of RGBA8 pixels with rows bottom-up (the layout of Texture), through libpng.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ImageEncoder {
  // None, with the reason in `error` when given, for a size below 1 or a buffer of another size
  // than width x height x 4.
  static std::optional<std::vector<std::uint8_t>> EncodePng(int width, int height, std::span<const std::uint8_t> rgba,
                                                            std::string* error = nullptr);
};

}  // namespace engine
