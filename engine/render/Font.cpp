/*
 * Derives character metrics from the size alone, rounding halves up, so size 15 advances 8; a size
 * below 1 still resets the output.
 */
#include "engine/render/Font.h"

#include <cmath>

namespace engine {

void Font::RequestCharactersInTexture(std::string_view, int, FontStyle) {
  ++requests_;
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle) const {
  info = {};
  info.index = ch;
  if (size < 1) return false;
  info.size = size;
  info.advance = static_cast<int>(std::lround(static_cast<double>(size) * kAdvancePerSize));
  return true;
}

}  // namespace engine
