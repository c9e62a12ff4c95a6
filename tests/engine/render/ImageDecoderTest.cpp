// Pixels of PNG and JPEG files, the size limit and what is no picture.
#include "engine/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/test/ImageFiles.h"

namespace enginetest {
namespace {

using engine::ImageDecoder;
using engine::ImageFormat;
using engine::test::ImageFiles;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Bitwise CRC-32 in its reflected form, as PNG chunks use it: the register starts as all ones and
// is inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites four bytes in place, highest first; the caller must make sure at + 4 lies within the
// buffer. 4097 is written as 00 00 10 01.
void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A PNG whose header chunk claims `w` x `h` (with a valid checksum); its pixel data is that of a
// real 1 x 1 image.
Bytes PngClaiming(std::uint32_t w, std::uint32_t h) {
  // The offsets follow the PNG layout: 8 signature bytes, a 4-byte length, "IHDR" at 12, width at
  // 16, height at 20 and the checksum at 29. The checksum is redone last, over the new sizes, so
  // that the refusal is about size and not damage.
  Bytes png = ImageFiles::Png(1, 1, ImageFiles::Solid(1, 1, 1, 2, 3));
  PutBigEndian(png, 16, w);
  PutBigEndian(png, 20, h);
  PutBigEndian(png, 29, Crc32(png.data() + 12, 17));  // over "IHDR" and its 13 data bytes
  return png;
}

// `bytes` is a function so that a case builds its image when it runs, not when the suite is
// registered. `format` is what detection should say even though decoding fails.
struct RefusedCase {
  const char* name;
  std::function<Bytes()> bytes;
  ImageFormat format;
  const char* reason;  // part of the reason; "" for bytes that announce no picture
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedImages : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedImages, GiveNoPixelsAndSayWhy) {
  const Bytes bytes = GetParam().bytes();
  EXPECT_EQ(ImageDecoder::Detect(bytes), GetParam().format);
  // Starting from a non-empty text proves that the decoder clears the reason when it has none to
  // give.
  std::string reason = "unset";
  EXPECT_FALSE(ImageDecoder::Decode(bytes, &reason));
  // Searching for an empty string succeeds in any text, so the "no reason" cases need an exact
  // comparison.
  if (std::string(GetParam().reason).empty()) {
    EXPECT_EQ(reason, "");
  } else {
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << "reason: " << reason;
  }
  EXPECT_FALSE(ImageDecoder::DecodeTexture(bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Decoder, RefusedImages,
    ::testing::Values(
        RefusedCase{"Empty", [] { return Bytes{}; }, ImageFormat::Unknown, ""},
        RefusedCase{"PlainText", [] { return Text("<html>not a picture</html>"); }, ImageFormat::Unknown, ""},
        RefusedCase{"GifSignature", [] { return Text("GIF89a\x01\x00\x01\x00"); }, ImageFormat::Unknown, ""},
        RefusedCase{"PngSignatureOnly", [] { return Text("\x89PNG\r\n\x1a\n"); }, ImageFormat::Png, "damaged PNG"},
        RefusedCase{"CutPng",
                    [] {
                      Bytes png = ImageFiles::Png(8, 8, ImageFiles::Gradient(8, 8));
                      // The signature survives the cut, so the format is still detected as PNG.
                      png.resize(png.size() / 2);
                      return png;
                    },
                    ImageFormat::Png, "damaged PNG"},
        RefusedCase{"PngWiderThanTheLimit", [] { return PngClaiming(4097, 1); }, ImageFormat::Png, "exceeds 4096"},
        RefusedCase{"PngTallerThanTheLimit", [] { return PngClaiming(1, 100000); }, ImageFormat::Png, "exceeds 4096"},
        RefusedCase{"JpegMarkerOnly", [] { return Bytes{0xFF, 0xD8, 0xFF}; }, ImageFormat::Jpeg, "damaged JPEG"},
        RefusedCase{"CutJpeg",
                    [] {
                      Bytes jpg = ImageFiles::Jpeg(16, 16, ImageFiles::Gradient(16, 16));
                      // This cuts only while the encoded file is longer than 200 bytes; resize
                      // would pad a shorter one with zeros.
                      jpg.resize(200);
                      return jpg;
                    },
                    ImageFormat::Jpeg, "damaged JPEG"},
        RefusedCase{"JpegWiderThanTheLimit",
                    [] { return ImageFiles::Jpeg(4100, 1, ImageFiles::Solid(4100, 1, 9, 9, 9)); }, ImageFormat::Jpeg,
                    "exceeds 4096"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImageDecoderTest, PngPixelsComeBackExactlyWithRowsBottomUp) {
  const Bytes pixels = ImageFiles::Gradient(5, 3);
  std::vector<std::uint8_t> withAlpha = pixels;
  // Byte 3 is the alpha of the first pixel, and the first row is the bottom one. Comparing whole
  // arrays afterwards also requires colours that are not multiplied by alpha.
  withAlpha[3] = 7;  // bottom-left pixel nearly transparent
  const auto image = ImageDecoder::Decode(ImageFiles::Png(5, 3, withAlpha));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(image->rgba, withAlpha);

  const auto texture = ImageDecoder::DecodeTexture(ImageFiles::Png(5, 3, withAlpha));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 5);
  EXPECT_EQ(texture->Pixels(), withAlpha);
}

TEST(ImageDecoderTest, JpegPixelsComeBackNearlyWithFullAlpha) {
  const Bytes pixels = ImageFiles::Gradient(64, 32);
  const auto image = ImageDecoder::Decode(ImageFiles::Jpeg(64, 32, pixels, 100));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 64);
  ASSERT_EQ(image->height, 32);
  int worst = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // JPEG stores no alpha, so each fourth byte must be filled in as opaque and is kept out of the
    // colour comparison.
    if (i % 4 == 3) {
      EXPECT_EQ(image->rgba[i], 255);
      continue;
    }
    // The difference is taken as int so that it can be negative: 3 against 250 gives -247 and
    // counts as 247. Keeping the maximum lets a single bad channel fail the test, where an average
    // would hide it.
    worst = std::max(worst, std::abs(int{image->rgba[i]} - int{pixels[i]}));
  }
  EXPECT_LE(worst, 8) << "rows flipped or channels swapped";
}

TEST(ImageDecoderTest, TheLargestAllowedSideDecodes) {
  // The limit is inclusive: 4096 passes here, while the refused cases claim 4097 and more.
  const auto image = ImageDecoder::Decode(ImageFiles::Png(4096, 1, ImageFiles::Solid(4096, 1, 1, 2, 3)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4096);
}

}  // namespace
}  // namespace enginetest
