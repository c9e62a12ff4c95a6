#include "engine/render/Texture.h"

#include <array>
#include <fstream>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

namespace {

bool UsableSize(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= Texture::kMaxSize && height <= Texture::kMaxSize;
}

int SizeOrZero(int size) {
  return size >= 0 && size <= Texture::kMaxSize ? size : 0;
}

std::int64_t IntegerOr(const json::Json& entry, const char* key, std::int64_t fallback) {
  if (!entry.is_object()) return fallback;
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return fallback;
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(Texture::kMaxSize)) return fallback;
  return it->get<std::int64_t>();
}

}  // namespace

Texture::Texture(std::string name, int width, int height) : width_(SizeOrZero(width)), height_(SizeOrZero(height)) {
  SetName(std::move(name));
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
  if (rgba.size() != expected) {
    Debug::LogError("Texture '" + Name() + "': " + std::to_string(rgba.size()) + " bytes of pixels, " +
                    std::to_string(expected) + " expected");
    return false;
  }
  pixels_ = std::move(rgba);
  return true;
}

std::unique_ptr<Texture> Texture::FromData(const json::Json& entry, std::string_view address) {
  const std::int64_t width = IntegerOr(entry, "width", 0);
  const std::int64_t height = IntegerOr(entry, "height", 0);
  if (!UsableSize(width, height)) {
    Debug::LogError("Texture '" + std::string(address) + "' needs a \"width\" and \"height\" from 1 to " +
                    std::to_string(kMaxSize));
    return nullptr;
  }
  auto texture = std::make_unique<Texture>(std::string(address), static_cast<int>(width), static_cast<int>(height));
  if (const auto it = entry.find("wrapMode"); it != entry.end()) {
    static const std::pair<std::string_view, TextureWrapMode> kModes[] = {{"Repeat", TextureWrapMode::Repeat},
                                                                         {"Clamp", TextureWrapMode::Clamp},
                                                                         {"Mirror", TextureWrapMode::Mirror},
                                                                         {"MirrorOnce", TextureWrapMode::MirrorOnce}};
    bool known = false;
    for (const auto& [name, mode] : kModes) {
      if (it->is_string() && it->get_ref<const std::string&>() == name) {
        texture->SetWrapMode(mode);
        known = true;
      }
    }
    if (!known) {
      Debug::LogError("Texture '" + std::string(address) + "': unknown wrap mode " + json::WriteCompact(*it));
      return nullptr;
    }
  }
  return texture;
}

std::unique_ptr<Texture> Texture::FromPngFile(const std::filesystem::path& file, std::string_view address) {
  // The 8-byte signature, then the IHDR chunk: its length, "IHDR", width and height (big endian).
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  const bool complete = in.gcount() == static_cast<std::streamsize>(head.size());
  const bool png = complete && std::equal(kSignature.begin(), kSignature.end(), head.begin()) && head[12] == 'I' &&
                   head[13] == 'H' && head[14] == 'D' && head[15] == 'R';
  const auto bigEndian = [&head](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           std::uint32_t{head[at + 3]};
  };
  const std::int64_t width = png ? bigEndian(16) : 0;
  const std::int64_t height = png ? bigEndian(20) : 0;
  if (!UsableSize(width, height)) {
    Debug::LogError("Texture '" + std::string(address) + "': " + file.string() + " is not a readable PNG file");
    return nullptr;
  }
  return std::make_unique<Texture>(std::string(address), static_cast<int>(width), static_cast<int>(height));
}

}  // namespace engine
