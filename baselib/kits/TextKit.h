#pragma once
// Helpers for UI texts: non-breaking spaces everywhere except inside link tags, fitting a text
// into its rectangle with "...", alignment by measured width, and the measured width itself.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class Text;
}

namespace Com::Qarn::AppBase {

class TextKit {
 public:
  static constexpr char32_t NonBreakingSpace = U'\u00A0';
  static constexpr char32_t BreakingSpace = U' ';
  // The link tag pattern, single-line (the dot also matches line feeds). ReplaceHrefToNBSP
  // matches it with a dedicated scanner over UTF-8.
  static constexpr std::string_view HrefRegex = "<a[\u00A0 ]href=([^>\n\u00A0\\s]+)>(.*?)(</a>)";

  // Every space (U+0020) replaced by U+00A0.
  static std::string ReplaceToNBSP(std::string_view text);
  // Every space made non-breaking, then inside each link tag match turned back into a space.
  static std::string ReplaceHrefToNBSP(std::string_view text);

  // EllipsisText in the component's own rectangle.
  static std::string EllipsisText(const engine::Ref<engine::ui::Text>& component, std::string_view value,
                                  int offsetLength);
  // The value with spaces made non-breaking, laid out with the component's settings in a box of
  // `extents` (middle-left, lines that do not fit dropped); when not every character is visible,
  // the visible ones but the last followed by "..." ("..." alone when none is visible).
  // offsetLength does not change the result. A missing component or a value that is not UTF-8
  // logs an error and gives the value with non-breaking spaces.
  static std::string EllipsisText(const engine::Ref<engine::ui::Text>& component, std::string_view value,
                                  const engine::Vector2& extents, int offsetLength);
  // Centres the component (middle-centre) when the text's measured length fits its rectangle's
  // width, else aligns it middle-left; then sets the text. A missing component logs an error.
  static void AutoAdjustAlignment(std::string_view text, const engine::Ref<engine::ui::Text>& component);
  // The sum of the font's advances of the text's characters at the component's font size. A
  // missing component gives 0; a component without a font is measured with the layout's own
  // metrics; both log an error.
  static int CalculateLengthOfText(std::string_view text, const engine::Ref<engine::ui::Text>& component);
};

}  // namespace Com::Qarn::AppBase
