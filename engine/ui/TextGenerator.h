#pragma once
// Headless text layout. Every code point advances 0.5 x the font size and lines are
// 1.2 x size x lineSpacing apart. Wrapping breaks lines at spaces (U+0020; a no-break space does
// not break) and at '\n', a word longer than a line is cut; a truncating box keeps the lines
// that fit entirely. Characters are counted in code points; the visible count is the number of
// characters before the first line that does not fit (all of them when every line fits).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextGenerationSettings.h"

namespace engine::ui {

class TextGenerator {
 public:
  struct Line {
    std::size_t start = 0;   // index of its first character
    std::size_t length = 0;  // characters drawn (a breaking space is not drawn)
  };

  // Lays the text out; false (nothing laid out) for invalid UTF-8 or a size below 1.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<Line>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  std::size_t CharacterCount() const { return characterCount_; }
  std::size_t CharacterCountVisible() const { return visible_; }

  static float Advance(int fontSize) { return 0.5f * static_cast<float>(fontSize); }
  static float LineHeight(const TextGenerationSettings& s) {
    return 1.2f * static_cast<float>(s.fontSize) * s.lineSpacing;
  }
  // Width of the longest line without wrapping.
  static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  // Height of every line after wrapping to the settings' width.
  static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);
  // Code points of valid UTF-8; empty for invalid input.
  static std::vector<char32_t> Decode(std::string_view text, bool* valid = nullptr);
  // Appends the UTF-8 bytes of one code point.
  static void AppendUtf8(char32_t c, std::string& out);

 private:
  std::vector<Line> lines_;
  std::size_t characterCount_ = 0;
  std::size_t visible_ = 0;
};

}  // namespace engine::ui
