/*
 * Builds a sprite from a JSON entry and a texture. Absent keys keep their defaults, while a
 * malformed one logs an error naming the address and gives up the whole sprite with a null result.
 */
#include "engine/render/Sprite.h"

#include <array>

#include "engine/log/Debug.h"
#include "engine/render/DataNumbers.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::FromData(const json::Json& entry, std::string_view address, Ref<Texture> texture) {
  const auto fault = [&](const std::string& what) {
    Debug::LogError("Sprite '" + std::string(address) + "': " + what);
    return std::unique_ptr<Sprite>();
  };
  if (!entry.is_object()) return fault("the entry must be an object");
  auto sprite = std::make_unique<Sprite>(std::string(address));
  // The size must be read before the texture ref is moved away below. It gives the full-texture
  // rectangle that "rect" may then replace.
  if (const Texture* t = texture.Get())
    sprite->SetRect(Rect(0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())));
  sprite->SetTexture(std::move(texture));
  if (const auto it = entry.find("rect"); it != entry.end()) {
    std::array<float, 4> r{};
    if (!ReadFloats(*it, r) || r[2] < 0 || r[3] < 0) return fault("\"rect\" must be [x, y, width, height]");
    sprite->SetRect(Rect(r[0], r[1], r[2], r[3]));
  }
  if (const auto it = entry.find("pivot"); it != entry.end()) {
    std::array<float, 2> p{};
    if (!ReadFloats(*it, p)) return fault("\"pivot\" must be [x, y]");
    sprite->SetPivot(Vector2(p[0], p[1]));
  }
  if (const auto it = entry.find("pixelsPerUnit"); it != entry.end()) {
    const double ppu = it->is_number() ? it->get<double>() : 0.0;
    // Written as a negated test so that NaN fails as well as zero, negatives and the 0.0
    // substituted for a non-number.
    if (!(ppu > 0.0) || ppu > 1e9) return fault("\"pixelsPerUnit\" must be above 0");
    sprite->SetPixelsPerUnit(static_cast<float>(ppu));
  }
  return sprite;
}

}  // namespace engine
