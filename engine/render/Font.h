#pragma once
// Font: headless metrics. Every code point advances half the font size; lines are 1.2 sizes
// apart.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/CharacterInfo.h"
#include "engine/render/FontStyle.h"

namespace engine {

class Font : public Object {
 public:
  Font() = default;
  explicit Font(std::string name) { SetName(std::move(name)); }

  static constexpr float kAdvancePerSize = 0.5f;
  static constexpr float kLineHeightPerSize = 1.2f;

  // Prepares the glyphs of `text` at that size and style (headless: only counted).
  void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
  // The metrics of a character; false for a size below 1.
  bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;
  int RequestCount() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace engine
