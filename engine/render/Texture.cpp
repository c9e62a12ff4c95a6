#include "engine/render/Texture.h"

#include <array>
#include <fstream>

#include "engine/log/Debug.h"

namespace engine {

namespace {
bool SizeOk(std::int64_t w, std::int64_t h) { return w > 0 && h > 0 && w <= Texture::kMaxSize && h <= Texture::kMaxSize; }
}  // namespace

Texture::Texture(std::string name, int width, int height) : width_(width), height_(height) { SetName(std::move(name)); }

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  const std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
  if (rgba.size() != want) {
    Debug::LogError("Texture '" + Name() + "': " + std::to_string(rgba.size()) + " bytes of pixels for " +
                    std::to_string(want));
    return false;
  }
  pixels_ = std::move(rgba);
  return true;
}

std::unique_ptr<Texture> Texture::FromData(const json::Json& entry, std::string_view address) {
  auto dim = [&](const char* key) -> std::int64_t {
    return entry.contains(key) && entry[key].is_number_integer() ? entry[key].get<std::int64_t>() : 0;
  };
  const std::int64_t w = dim("width"), h = dim("height");
  if (!SizeOk(w, h)) {
    Debug::LogError("Texture '" + std::string(address) + "' needs a \"width\" and \"height\" from 1 to " +
                    std::to_string(kMaxSize));
    return nullptr;
  }
  auto texture = std::make_unique<Texture>(std::string(address), static_cast<int>(w), static_cast<int>(h));
  if (entry.contains("wrapMode")) {
    static const std::pair<std::string_view, TextureWrapMode> modes[] = {{"Repeat", TextureWrapMode::Repeat},
                                                                          {"Clamp", TextureWrapMode::Clamp},
                                                                          {"Mirror", TextureWrapMode::Mirror},
                                                                          {"MirrorOnce", TextureWrapMode::MirrorOnce}};
    const auto& m = entry["wrapMode"];
    bool found = false;
    for (const auto& [name, mode] : modes)
      if (m.is_string() && m.get_ref<const std::string&>() == name) {
        texture->SetWrapMode(mode);
        found = true;
      }
    if (!found) Debug::LogError("Texture '" + std::string(address) + "': unknown wrap mode " + json::WriteCompact(m));
  }
  return texture;
}

std::unique_ptr<Texture> Texture::FromPngFile(const std::filesystem::path& file, std::string_view address) {
  // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR", width and height (big endian).
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool ok = in.gcount() == static_cast<std::streamsize>(head.size()) &&
                  std::equal(std::begin(signature), std::end(signature), head.begin()) && head[12] == 'I' &&
                  head[13] == 'H' && head[14] == 'D' && head[15] == 'R';
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           std::uint32_t{head[at + 3]};
  };
  const std::int64_t w = ok ? be32(16) : 0, h = ok ? be32(20) : 0;
  if (!ok || !SizeOk(w, h)) {
    Debug::LogError("Texture '" + std::string(address) + "': " + file.string() + " is not a readable PNG file");
    return nullptr;
  }
  return std::make_unique<Texture>(std::string(address), static_cast<int>(w), static_cast<int>(h));
}

}  // namespace engine
