#pragma once
// Number texts, random names, the MD5 text of a string, display widths that count wide characters twice,
// cutting a text to a width and emoji removal. Texts are UTF-8; digit groups use ',' and the
// decimal separator is '.'.

#include <cstdint>
#include <string>
#include <string_view>

namespace Com::Qarn::AppBase {

class StringKit {
 public:
  // Digits grouped in threes: 1,234,567.
  static std::string NumberStr(std::int64_t value);
  // "--" for values <= 0, else the decimal text.
  static std::string NumberHandleZero(int value);
  // "--" for values <= 0, else NumberStr.
  static std::string NumberHandleZeroFormat(std::int64_t value);
  // Three significant digits, cut (not rounded), with k and M: 12.3k, 1.23M, 1230M.
  static std::string NumberFormat(std::int64_t value);

  // A random name of pairs: an upper-case consonant piece and a vowel piece, then one more
  // (lower-case) pair for each i = 2, 4, ... below n. Pieces are drawn from the global source.
  static std::string GenerateName(int length);

  // MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
  static std::string Md5Sum(std::string_view text);

  // Display width: every character outside 7-bit ASCII, and '?', counts 2; the rest 1.
  static int StrLength(std::string_view text);
  // The text when StrLength fits the width; else the longest prefix whose width, counted per
  // UTF-16 unit (2 for a non-ASCII unit or '?', else 1), fits. A character outside the basic
  // plane (two units) is never split: when it does not fit whole it is left out.
  static std::string RetainSpecifyLengthStr(std::string_view text, int width);

  // The text without characters outside the basic plane and without U+2702..U+27B0.
  static std::string RemoveEmoji(std::string_view text);

  // Removes the last character (a whole UTF-8 sequence) when not empty; returns the builder.
  static std::string& RemoveLast(std::string& builder);
};

}  // namespace Com::Qarn::AppBase
