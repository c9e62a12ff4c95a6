/*
 * Encodes pixels in two libpng passes: the first has no buffer and only finds the byte count, the
 * second fills a vector of that size. Bad input is turned away before libpng sees it, and failures
 * go through one lambda that sets the error text and returns none.
 */
#include "engine/render/ImageEncoder.h"

#include <png.h>

#include <cstring>

namespace engine {

std::optional<std::vector<std::uint8_t>> ImageEncoder::EncodePng(int width, int height,
                                                                 std::span<const std::uint8_t> rgba,
                                                                 std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (width < 1 || height < 1) return fail("an image needs a size of at least 1 x 1");
  // Multiplying as size_t keeps large images from overflowing int; a 2 x 3 image needs exactly 24
  // bytes.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
    return fail("the pixel buffer does not hold width x height x 4 bytes");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));  // bottom-up rows
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr))
    return fail(std::string("PNG encoding failed: ") + image.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), stride, nullptr))
    return fail(std::string("PNG encoding failed: ") + image.message);
  // The second pass stores the count it wrote in size, so the vector is cut to that.
  out.resize(size);
  return out;
}

}  // namespace engine
