#pragma once
// Minimal UTF-8 walking for the text kits. A byte that does not start a well-formed sequence
// (overlong forms and encoded surrogates included) reads as one U+FFFD character of length 1.

#include <cstddef>
#include <string>
#include <string_view>

namespace Com::Qarn::AppBase {

struct Utf8 {
  static constexpr char32_t Replacement = U'\uFFFD';

  // Decodes the character at pos; returns its code point and sets length to its byte count.
  static char32_t Decode(std::string_view text, std::size_t pos, std::size_t& length);
  static void Append(std::string& out, char32_t cp);
  // Length in UTF-16 code units of the character.
  static int Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }
};

}  // namespace Com::Qarn::AppBase
