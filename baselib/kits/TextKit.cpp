/*
 * Prepares strings for UI labels: it swaps spaces for U+00A0, restores plain spaces inside link
 * tags, cuts a string to what a box can show, and picks an alignment from the measured width. The
 * space swap is the base step, which both the link pass and the cutting start from. Cutting relies
 * on a layout run that counts visible characters, while alignment relies on summed font advances,
 * so the two measure by separate routes. No state is kept between calls; AutoAdjustAlignment is
 * the one function here that writes to the component.
 */
#include "baselib/kits/TextKit.h"

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "baselib/kits/Utf8.h"
#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/render/CharacterInfo.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

namespace Com::Qarn::AppBase {
namespace {

constexpr std::string_view kNbsp = "\u00A0";

// White space as the pattern's \s counts it: the ASCII controls, U+0085 and the separators.
bool IsWhiteSpace(char32_t cp) {
  switch (cp) {
    case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

// Length of a match of the link tag pattern starting at pos, if any.
std::optional<std::size_t> MatchHref(std::string_view s, std::size_t pos) {
  // Each advance of i follows a successful comparison, so a text that ends early gives a short
  // substr that compares unequal. For "<a href=x>y</a>" the opening tag takes 10 bytes, "</a>" is
  // found at offset 11, and the result is 15.
  std::size_t i = pos;
  if (s.substr(i, 2) != "<a") return std::nullopt;
  i += 2;
  if (s.substr(i, 1) == " ") {
    i += 1;
  } else if (s.substr(i, kNbsp.size()) == kNbsp) {
    i += kNbsp.size();
  } else {
    return std::nullopt;
  }
  if (s.substr(i, 5) != "href=") return std::nullopt;
  i += 5;
  std::size_t valueStart = i;
  // Steps by whole characters because white space outside ASCII takes several bytes in UTF-8.
  // White space ends the value just as '>' does, but the check after the loop accepts '>' alone,
  // so a tag with a further attribute is no match. An empty value is no match either.
  while (i < s.size()) {
    std::size_t len = 0;
    char32_t cp = Utf8::Decode(s, i, len);
    if (cp == U'>' || IsWhiteSpace(cp)) break;
    i += len;
  }
  if (i == valueStart || i >= s.size() || s[i] != '>') return std::nullopt;
  ++i;
  // Taking the nearest "</a>" gives the lazy match of the pattern: with two links in a row, the
  // first match ends at the first closing tag.
  std::size_t close = s.find("</a>", i);
  if (close == std::string_view::npos) return std::nullopt;
  return close + 4 - pos;
}

// Sum of the advances; a character without metrics adds nothing. Saturates instead of wrapping.
int MeasureWith(const engine::Font& font, const std::vector<char32_t>& chars, int size, engine::FontStyle style) {
  long long total = 0;
  for (char32_t ch : chars) {
    engine::CharacterInfo info;
    if (font.GetCharacterInfo(ch, info, size, style)) total += info.advance;
    // Testing after each addition keeps the 64-bit sum far from its own limit and makes the final
    // cast to int fit at the top end.
    if (total > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(total);
}

}  // namespace

std::string TextKit::ReplaceToNBSP(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Working byte by byte is enough, since the value of a space does not occur inside a multi-byte
  // UTF-8 sequence. Each replaced space makes the result one byte longer than the input.
  for (char c : text) {
    if (c == ' ') {
      out += kNbsp;
    } else {
      out += c;
    }
  }
  return out;
}

std::string TextKit::ReplaceHrefToNBSP(std::string_view text) {
  std::string spaced = ReplaceToNBSP(text);
  std::string_view s = spaced;
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    // MatchHref is tried at '<' alone; elsewhere the byte is copied as it is. A '<' that starts no
    // link is copied too, and the scan goes on with the next byte.
    if (auto len = s[pos] == '<' ? MatchHref(s, pos) : std::nullopt) {
      std::string_view match = s.substr(pos, *len);
      for (std::size_t i = 0; i < match.size();) {
        // Restores the whole match, the link's visible words included. A U+00A0 that the caller
        // had already put inside the link also becomes a plain space, as the two can no longer be
        // told apart here.
        if (match.substr(i, kNbsp.size()) == kNbsp) {
          out += ' ';
          i += kNbsp.size();
        } else {
          out += match[i++];
        }
      }
      pos += *len;
    } else {
      out += s[pos++];
    }
  }
  return out;
}

std::string TextKit::EllipsisText(const engine::Ref<engine::ui::Text>& component, std::string_view value,
                                  int offsetLength) {
  const engine::ui::Text* text = component.Get();
  const engine::ui::RectTransform* rect = text ? text->GetRectTransform() : nullptr;
  if (rect == nullptr) {
    engine::Debug::LogError("TextKit.EllipsisText: no text component with a rectangle");
    return ReplaceToNBSP(value);
  }
  const engine::Rect r = rect->GetRect();
  return EllipsisText(component, value, engine::Vector2(r.width, r.height), offsetLength);
}

std::string TextKit::EllipsisText(const engine::Ref<engine::ui::Text>& component, std::string_view value,
                                  const engine::Vector2& extents, int /*offsetLength*/) {
  std::string spaced = ReplaceToNBSP(value);
  const engine::ui::Text* text = component.Get();
  if (text == nullptr) {
    engine::Debug::LogError("TextKit.EllipsisText: no text component");
    return spaced;
  }
  bool valid = true;
  const std::vector<char32_t> chars = engine::ui::TextGenerator::Decode(spaced, &valid);
  if (!valid) {
    engine::Debug::LogError("TextKit.EllipsisText: the text is not UTF-8");
    return spaced;
  }
  engine::ui::TextGenerationSettings settings = text->GetGenerationSettings(extents);
  // These two settings change the local settings object, so the measuring run does not alter how
  // the component itself is drawn.
  settings.textAnchor = engine::ui::TextAnchor::MiddleLeft;
  settings.verticalOverflow = engine::ui::VerticalWrapMode::Truncate;
  engine::ui::TextGenerator generator;
  generator.Populate(spaced, settings);  // a box or font too small lays nothing out: none visible
  const std::size_t visible = generator.CharacterCountVisible();
  // An empty text leaves here too, as 0 >= 0, and so gets no dots.
  if (visible >= chars.size()) return spaced;
  std::string cut;
  // The count is unsigned, so 0 must be caught before subtracting 1 or it would wrap to a huge
  // value. With 10 characters and 6 visible, the first 5 are kept and "..." follows.
  const std::size_t keep = visible > 0 ? visible - 1 : 0;
  for (std::size_t i = 0; i < keep; ++i) Utf8::Append(cut, chars[i]);
  return cut + "...";
}

void TextKit::AutoAdjustAlignment(std::string_view text, const engine::Ref<engine::ui::Text>& component) {
  engine::ui::Text* label = component.Get();
  if (label == nullptr) {
    engine::Debug::LogError("TextKit.AutoAdjustAlignment: no text component");
    return;
  }
  // Measures the text passed in, not the one the label holds at this point.
  const int length = CalculateLengthOfText(text, component);
  const engine::ui::RectTransform* rect = label->GetRectTransform();
  // Without a rectangle the width counts as 0, so a text with a positive length is aligned left. A
  // text exactly as wide as its box is still centred.
  const float width = rect ? rect->GetRect().width : 0.0f;
  label->alignment = width >= static_cast<float>(length) ? engine::ui::TextAnchor::MiddleCenter
                                                         : engine::ui::TextAnchor::MiddleLeft;
  label->text = std::string(text);
}

int TextKit::CalculateLengthOfText(std::string_view text, const engine::Ref<engine::ui::Text>& component) {
  const engine::ui::Text* label = component.Get();
  if (label == nullptr) {
    engine::Debug::LogError("TextKit.CalculateLengthOfText: no text component");
    return 0;
  }
  const std::vector<char32_t> chars = engine::ui::TextGenerator::Decode(text);
  engine::Font* font = label->font.Get();
  if (font == nullptr) {
    engine::Debug::LogError("TextKit.CalculateLengthOfText: the text component \"" + label->GetSceneObject().Name() +
                            "\" has no font");
    if (label->fontSize < 1) return 0;
    // The headless layout's own advance per character.
    const long long advance = std::lround(static_cast<double>(label->fontSize) * engine::Font::kAdvancePerSize);
    // The advance is rounded once per character and then multiplied, in 64 bits so that the
    // product can be capped at INT_MAX.
    const long long total = advance * static_cast<long long>(chars.size());
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
  }
  // The request must come before measuring and use the same size and style, because MeasureWith
  // counts a character whose metrics are not found as 0.
  font->RequestCharactersInTexture(text, label->fontSize, label->fontStyle);
  return MeasureWith(*font, chars, label->fontSize, label->fontStyle);
}

}  // namespace Com::Qarn::AppBase
