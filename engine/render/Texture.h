#pragma once
// A texture: size, RGBA8 pixels (empty when not decoded: there is no renderer) and wrap mode.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/Json.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture final : public Object {
 public:
  static constexpr int kMaxSize = 16384;

  // Sizes outside 0..kMaxSize count as 0.
  Texture(std::string name, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  // width × height × 4 bytes, or empty.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // False (logged) when the byte count does not match the size.
  bool SetPixels(std::vector<std::uint8_t> rgba);
  void ClearPixels() { pixels_.clear(); }

  // From a manifest entry {"type": "Texture", "name", "width", "height", "wrapMode"}; none
  // (logged) without a size of 1..kMaxSize or with an unknown wrap mode.
  static std::unique_ptr<Texture> FromData(const json::Json& entry, std::string_view address);
  // From a PNG file, sized by its header (pixels are not decoded); none (logged) when the file
  // is not a PNG of a usable size.
  static std::unique_ptr<Texture> FromPngFile(const std::filesystem::path& file, std::string_view address);

 private:
  int width_;
  int height_;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
