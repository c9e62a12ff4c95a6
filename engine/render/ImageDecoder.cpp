/*
 * Turns PNG or JPEG bytes into RGBA pixels. Detect picks the decoder by the leading bytes, Decode
 * runs it and passes on the reason for a failure, and DecodeTexture moves the pixels into a
 * Texture. Both decoders read the header and check the size before they allocate pixels. The PNG
 * path reports failure through return values, while the JPEG path leaves libjpeg by longjmp, so
 * its buffers and messages live in the calling frame.
 */
#include "engine/render/ImageDecoder.h"

#include <png.h>
// libjpeg's header needs the standard types declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

#include <new>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A progressive JPEG may hold any number of scans; real files have a few dozen.
constexpr int kMaxJpegScans = 256;
// 256 MiB, or 268435456 bytes, for libjpeg's own work memory; the output pixels are allocated
// separately.
constexpr long kMaxJpegWorkMemory = 256L << 20;

// Sides from 1 to 4096 pass. This caps the pixel buffer at 4096 x 4096 x 4 = 67108864 bytes and
// keeps the later casts to int lossless.
bool SizeOk(std::uint64_t w, std::uint64_t h) {
  return w > 0 && h > 0 && w <= static_cast<std::uint64_t>(ImageDecoder::kMaxSize) &&
         h <= static_cast<std::uint64_t>(ImageDecoder::kMaxSize);
}

std::string TooLarge(std::uint64_t w, std::uint64_t h) {
  return "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels exceeds " +
         std::to_string(ImageDecoder::kMaxSize) + " a side";
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  if (!SizeOk(image.width, image.height)) {
    error = TooLarge(image.width, image.height);
    // After a successful header read the image owns libpng state, so a return before the finishing
    // call must free it.
    png_image_free(&image);
    return std::nullopt;
  }
  // The format must be set before the size and stride macros, which read it: a 3 x 2 image then
  // needs 12 bytes a row and 24 in all.
  image.format = PNG_FORMAT_RGBA;
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A negative stride stores the rows bottom-up.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // With a negative stride libpng still takes the start of the buffer, so no offset to the last
  // row is added.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), stride, nullptr)) {
    error = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  png_image_free(&image);
  return out;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// decoding frame, which holds no object with a destructor.
struct JpegErrors {
  // Must stay the first member: the handlers get a pointer to it and cast that to JpegErrors.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Replaces libjpeg's default message output, which prints to stderr.
void JpegQuiet(j_common_ptr) {}

// libjpeg calls this while it works, so a file with too many scans is stopped midway: scan 256
// passes, scan 257 jumps out.
void JpegScanLimit(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxJpegScans) return;
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
  std::longjmp(errors->jump, 1);
}

// The pixel buffer lives in the caller's frame; allocating it never throws through libjpeg.
struct JpegTarget {
  DecodedImage image;
  std::uint8_t* Allocate(int w, int h) noexcept {
    try {
      image.width = w;
      image.height = h;
      image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0u);
      return image.rgba.data();
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
};

// 0: decoded; 1: failed with the message in errors.message.
int DecodeJpegInto(const std::uint8_t* data, std::size_t size, JpegTarget& target, JpegErrors& errors) {
  jpeg_decompress_struct cinfo;
  jpeg_progress_mgr progress;
  std::memset(&cinfo, 0, sizeof cinfo);
  std::memset(&progress, 0, sizeof progress);
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = &JpegFail;
  errors.mgr.output_message = &JpegQuiet;
  errors.message[0] = '\0';
  // setjmp returns 0 when first called and 1 after a jump from a handler. It must come before the
  // first libjpeg call that can fail, and the zeroed struct can be destroyed even if creation did
  // not finish.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return 1;
  }
  jpeg_create_decompress(&cinfo);
  // The memory limit and progress hook are set after creation, because creation clears the struct
  // apart from its error handler and client data.
  cinfo.mem->max_memory_to_use = kMaxJpegWorkMemory;
  progress.progress_monitor = &JpegScanLimit;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (!SizeOk(cinfo.image_width, cinfo.image_height)) {
    std::snprintf(errors.message, sizeof errors.message, "%s",
                  TooLarge(cinfo.image_width, cinfo.image_height).c_str());
    jpeg_destroy_decompress(&cinfo);
    return 1;
  }
  // This libjpeg-turbo colour space writes four bytes a pixel with opaque alpha, matching the PNG
  // output.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width);
  const int h = static_cast<int>(cinfo.output_height);
  std::uint8_t* pixels = SizeOk(cinfo.output_width, cinfo.output_height) ? target.Allocate(w, h) : nullptr;
  if (pixels == nullptr) {
    std::snprintf(errors.message, sizeof errors.message, "no memory for the pixels");
    jpeg_destroy_decompress(&cinfo);
    return 1;
  }
  const std::size_t stride = static_cast<std::size_t>(w) * 4u;
  while (cinfo.output_scanline < cinfo.output_height) {
    // Scanlines arrive top first and are stored from the last row back: with h = 3, scanline 0
    // goes to row 2 and scanline 2 to row 0.
    JSAMPROW row = pixels + static_cast<std::size_t>(h - 1 - static_cast<int>(cinfo.output_scanline)) * stride;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
  }
  // Raises an error if rows are still missing, so leaving the loop early ends in the setjmp
  // branch.
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string& error) {
  JpegTarget target;
  JpegErrors errors;
  if (DecodeJpegInto(bytes.data(), bytes.size(), target, errors) != 0) {
    error = std::string("damaged JPEG: ") + errors.message;
    return std::nullopt;
  }
  // A member is not moved implicitly on return; without the move the pixels would be copied.
  return std::move(target.image);
}

}  // namespace

ImageFormat ImageDecoder::Detect(std::span<const std::uint8_t> bytes) {
  // The length is checked first, so short or empty input is never read past its end.
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  std::string reason;
  std::optional<DecodedImage> image;
  switch (Detect(bytes)) {
    case ImageFormat::Png:
      image = DecodePng(bytes, reason);
      break;
    case ImageFormat::Jpeg:
      image = DecodeJpeg(bytes, reason);
      break;
    case ImageFormat::Unknown:
      break;
  }
  // Written on success too, which clears any text left from an earlier call.
  if (error) *error = std::move(reason);
  return image;
}

std::unique_ptr<Texture> ImageDecoder::DecodeTexture(std::span<const std::uint8_t> bytes, std::string* error) {
  std::optional<DecodedImage> image = Decode(bytes, error);
  if (!image) return nullptr;
  return std::make_unique<Texture>(image->width, image->height, std::move(image->rgba));
}

}  // namespace engine
