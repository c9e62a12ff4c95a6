#pragma once
// Pixels of encoded images: PNG through libpng, JPEG through libjpeg-turbo, as RGBA8 with rows
// bottom-up (the layout of Texture). Anything else, a damaged file or a side above kMaxSize
// gives none; nothing here logs.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4, rows bottom-up
};

struct ImageDecoder {
  // Largest width and height decoded.
  static constexpr int kMaxSize = 4096;

  // The format the leading bytes announce.
  static ImageFormat Detect(std::span<const std::uint8_t> bytes);
  // The image's pixels; none when the bytes are no PNG or JPEG image of at most kMaxSize a side.
  // `error` (when given) gets the reason, and stays empty for bytes that announce no image.
  static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // A texture holding the decoded pixels (wrap mode Repeat); none as for Decode.
  static std::unique_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace engine
