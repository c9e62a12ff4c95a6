/*
 * Reads UTF-8 one character at a time and leaves the encoding to the engine's text generator.
 */
#include "baselib/kits/Utf8.h"

#include "engine/ui/TextGenerator.h"

namespace Com::Qarn::AppBase {

char32_t Utf8::Decode(std::string_view text, std::size_t pos, std::size_t& length) {
  // Set before the checks, so a failed decode consumes one byte and a caller that advances by
  // length still moves on; pos must lie inside text.
  length = 1;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) return b0;
  std::size_t need;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1, cp = b0 & 0x1Fu, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2, cp = b0 & 0x0Fu, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3, cp = b0 & 0x07u, min = 0x10000;
  } else {
    return Replacement;
  }
  if (pos + need >= text.size()) return Replacement;
  for (std::size_t i = 1; i <= need; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return Replacement;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // The bytes C0 80 decode to 0, below the two-byte minimum 0x80, so they are refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
  length = need + 1;
  return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
  engine::ui::TextGenerator::AppendUtf8(cp, out);
}

}  // namespace Com::Qarn::AppBase
