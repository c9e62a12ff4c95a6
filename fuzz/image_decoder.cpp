// Downloaded bodies and bundle picture files: the decoder gives pixels of the announced size or
// nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto image = engine::ImageDecoder::Decode(std::span<const std::uint8_t>(data, size), &error);
  if (image) {
    const std::size_t expected = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4u;
    if (image->width < 1 || image->height < 1 || image->width > engine::ImageDecoder::kMaxSize ||
        image->height > engine::ImageDecoder::kMaxSize || image->rgba.size() != expected)
      std::abort();
  }
  return 0;
}
