/*
 * Converts colours between float channels and hex text, and blends them. Parsing reports bad text
 * and returns no colour, while writing clamps channels that are out of range.
 */
#include "engine/math/Color.h"

#include <array>

#include "engine/log/Debug.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  const bool shapeOk = (text.size() == 7 || text.size() == 9) && text.front() == '#';
  // Alpha starts at 255, so the short form comes out opaque.
  std::array<int, 4> bytes{0, 0, 0, 255};
  bool ok = shapeOk;
  // i steps over digit pairs after the '#': "#FF8000" fills the bytes with 255, 128 and 0 and
  // leaves alpha alone.
  for (std::size_t i = 0; ok && i + 1 < text.size(); i += 2) {
    const int hi = HexValue(text[i + 1]);
    const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) {
      ok = false;
      break;
    }
    bytes[i / 2] = hi * 16 + lo;
  }
  if (!ok) {
    Debug::LogErrorFormat("Invalid html colour '{0}', expected #RRGGBB or #RRGGBBAA", text);
    return std::nullopt;
  }
  return Color(static_cast<float>(bytes[0]) / 255.0f, static_cast<float>(bytes[1]) / 255.0f,
               static_cast<float>(bytes[2]) / 255.0f, static_cast<float>(bytes[3]) / 255.0f);
}

std::string Color::ToHtmlRGBA() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (float channel : {r, g, b, a}) {
    // 0.5 becomes 127.5, which rounds to 128 and is written as "80". The result has no '#', so add
    // one before passing it to FromHtml.
    const int byte = math::RoundToInt(math::Clamp01(channel) * 255.0f);
    out.push_back(kDigits[byte / 16]);
    out.push_back(kDigits[byte % 16]);
  }
  return out;
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = math::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace engine
