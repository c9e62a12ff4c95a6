/*
 * Decodes UTF-8 to code points, breaks them into lines by a character count and derives sizes from
 * the number and length of those lines. Populate stores the lines that fit the box, while the two
 * Preferred functions run the same steps without storing anything. Since lines are ranges of code
 * points, not bytes, their starts and lengths cannot index the UTF-8 text directly.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Lines of each paragraph, greedily filled up to maxChars (0 = no limit).
std::vector<TextGenerator::Line> BreakLines(const std::vector<char32_t>& cps, std::size_t maxChars) {
  std::vector<TextGenerator::Line> lines;
  std::size_t paragraph = 0;
  // The bound is inclusive so that empty text, or text ending in '\n', still yields a last empty
  // line.
  while (paragraph <= cps.size()) {
    std::size_t end = paragraph;
    while (end < cps.size() && cps[end] != U'\n') ++end;
    std::size_t pos = paragraph;
    if (maxChars > 0) {
      // With a limit of 7, "hello world" looks back from index 7 to the space at 5, giving a line
      // of 5; the space is skipped and "world" fits the next line.
      while (end - pos > maxChars) {
        // The last space at or before the limit breaks the line; without one the word is cut.
        std::size_t breakAt = pos + maxChars;
        while (breakAt > pos && cps[breakAt] != U' ') --breakAt;
        // A space at pos itself does not count as a break, since it would give an empty line.
        if (breakAt > pos) {
          lines.push_back({pos, breakAt - pos});
          pos = breakAt + 1;
        } else {
          lines.push_back({pos, maxChars});
          pos += maxChars;
        }
      }
    }
    lines.push_back({pos, end - pos});
    if (end >= cps.size()) break;
    paragraph = end + 1;
  }
  return lines;
}

std::size_t MaxCharsPerLine(const TextGenerationSettings& s) {
  if (s.horizontalOverflow == HorizontalWrapMode::Overflow) return 0;
  const double advance = TextGenerator::Advance(s.fontSize);
  const double fit = std::floor(static_cast<double>(s.generationExtents.x) / advance + 1e-4);
  // At least one character per line, because 0 means no limit to BreakLines; the negated test also
  // catches NaN. The small slack above lets a fit of 9.99999 count as 10.
  if (!(fit >= 1.0)) return 1;
  return fit > 1e9 ? static_cast<std::size_t>(1e9) : static_cast<std::size_t>(fit);
}

}  // namespace

std::vector<char32_t> TextGenerator::Decode(std::string_view text, bool* valid) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      len = 1;
      cp = b0;
    } else if ((b0 & 0xE0u) == 0xC0u) {
      len = 2;
      cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0u) == 0xE0u) {
      len = 3;
      cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8u) == 0xF0u) {
      len = 4;
      cp = b0 & 0x07u;
    }
    // A length of 0 marks a byte that cannot start a sequence. The bounds test comes before the
    // loop, so a sequence cut off at the end is never read past.
    bool ok = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0u) != 0x80u) ok = false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // Smallest code point for each length, which refuses overlong forms: C0 80 decodes to 0, below
    // 0x80. Surrogates and values above 0x10FFFF are refused too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      // One bad sequence discards the whole text; without the valid flag a caller cannot tell this
      // from empty text.
      if (valid) *valid = false;
      return {};
    }
    out.push_back(cp);
    i += len;
  }
  if (valid) *valid = true;
  return out;
}

// Reverses Decode for one code point: 0xE9 becomes C3 A9. The range is not checked, so c must
// already be a valid code point.
void TextGenerator::AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  // Cleared first, so a failed call leaves no lines or counts from an earlier text.
  lines_.clear();
  characterCount_ = 0;
  visible_ = 0;
  bool valid = false;
  const std::vector<char32_t> cps = Decode(text, &valid);
  if (!valid || settings.fontSize < 1) return false;
  characterCount_ = cps.size();
  lines_ = BreakLines(cps, MaxCharsPerLine(settings));
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    const float lineHeight = LineHeight(settings);
    const double fit = lineHeight > 0.0f ? std::floor(settings.generationExtents.y / lineHeight + 1e-4) : 0.0;
    const std::size_t keep = fit >= 1.0 ? static_cast<std::size_t>(std::min(fit, 1e9)) : 0;
    if (keep < lines_.size()) {
      // The start of the first dropped line equals the number of characters before it, including
      // the spaces and '\n' consumed at breaks. If 2 of 3 lines fit, it is the third line's start.
      visible_ = lines_[keep].start;
      lines_.resize(keep);
      return true;
    }
  }
  visible_ = characterCount_;
  return true;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  const std::vector<char32_t> cps = Decode(text);
  std::size_t longest = 0;
  for (const Line& l : BreakLines(cps, 0)) longest = std::max(longest, l.length);
  return static_cast<float>(longest) * Advance(settings.fontSize);
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  const std::vector<char32_t> cps = Decode(text);
  // BreakLines returns one line even for empty text, so without this test an empty label would be
  // one line high.
  if (cps.empty()) return 0.0f;
  const std::size_t lines = BreakLines(cps, MaxCharsPerLine(settings)).size();
  return static_cast<float>(lines) * LineHeight(settings);
}

}  // namespace engine::ui
