/*
 * Makes RGBA pixel arrays, four bytes per pixel, and encodes such arrays: PNG through
 * ImageEncoder, JPEG directly through libjpeg into memory. The pattern methods return width *
 * height * 4 bytes, the layout both encoders take. The methods are static and share no state.
 */
#include "engine/test/ImageFiles.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

#include <stdexcept>

#include "engine/random/Rng.h"
#include "engine/render/ImageEncoder.h"

namespace engine::test {

std::vector<std::uint8_t> ImageFiles::Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string error;
  auto png = ImageEncoder::EncodePng(width, height, rgba, &error);
  // The encoder's error text becomes the exception, so a test gets either bytes or a throw.
  if (!png) throw std::runtime_error(error);
  return std::move(*png);
}

std::vector<std::uint8_t> ImageFiles::Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the output and may replace it as it grows.
  // Both values are final after jpeg_finish_compress, and freeing the buffer is left to the
  // caller.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  // The defaults depend on in_color_space, so that is set before; the quality comes after, as the
  // defaults would overwrite its tables.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 4u;
  while (cinfo.next_scanline < cinfo.image_height) {
    // JPEG takes the top row first while rgba starts at the bottom: at height 4, scanline 0 reads
    // row 3 and scanline 3 reads row 0.
    const std::size_t row = static_cast<std::size_t>(height - 1) - cinfo.next_scanline;
    auto* line = const_cast<JSAMPLE*>(rgba.data() + row * stride);
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> ImageFiles::Gradient(int width, int height) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &p[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u];
      // Integer division stops short of 255: at width 4 the red values are 0, 63, 127 and 191.
      px[0] = static_cast<std::uint8_t>(x * 255 / width);
      px[1] = static_cast<std::uint8_t>(y * 255 / height);
      px[2] = 128;
      px[3] = 255;
    }
  return p;
}

std::vector<std::uint8_t> ImageFiles::Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                            std::uint8_t a) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  for (std::size_t i = 0; i < p.size(); i += 4) {
    p[i] = r;
    p[i + 1] = g;
    p[i + 2] = b;
    p[i + 3] = a;
  }
  return p;
}

std::vector<std::uint8_t> ImageFiles::Noise(int width, int height, std::uint64_t seed) {
  Rng rng(seed);
  std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  for (auto& b : p) b = static_cast<std::uint8_t>(rng.Range(0, 256));
  return p;
}

}  // namespace engine::test
