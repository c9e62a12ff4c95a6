#pragma once
// Helpers for UI texts: non-breaking spaces everywhere except inside link tags.

#include <string>
#include <string_view>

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
};

}  // namespace Com::Qarn::AppBase
