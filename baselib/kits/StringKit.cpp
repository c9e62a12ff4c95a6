/*
 * Formats numbers for display, generates pronounceable names, hashes text and measures, cuts or
 * filters UTF-8 text. The number functions split off the sign and work on an unsigned magnitude.
 * The text functions step through the string with Utf8::Decode, which reports each character's
 * byte length, so their loops rely on that length being at least 1.
 */
#include "baselib/kits/StringKit.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "baselib/kits/CollectionKit.h"
#include "baselib/kits/Utf8.h"

namespace Com::Qarn::AppBase {
namespace {

// Negating in unsigned arithmetic is defined even for the smallest 64-bit value, whose magnitude
// does not fit the signed type.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string Grouped(std::uint64_t magnitude) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// value / divisor with at most `decimals` decimals, rounded half away from zero, trailing zeros
// dropped ("0.#" and "0.##").
std::string Scaled(std::uint64_t value, std::uint64_t divisor, int decimals) {
  std::uint64_t scale = decimals == 1 ? 10 : 100;
  std::uint64_t whole = value / divisor;
  std::uint64_t rest = value % divisor;
  // rest * scale fits: rest < 1e6, scale <= 100.
  std::uint64_t frac = rest * scale / divisor;
  // Rounds up when the discarded part is at least half. With 1999 / 1000 and two decimals, 99
  // becomes 100, and the carry below turns the result into "2".
  if ((rest * scale % divisor) * 2 >= divisor) ++frac;
  if (frac == scale) {
    ++whole;
    frac = 0;
  }
  std::string out = std::to_string(whole);
  if (frac != 0) {
    std::string f = std::to_string(frac);
    // Restores the leading zeros lost in the conversion: 1050000 / 1000000 with two decimals has
    // frac 5, which must read "05" to give "1.05".
    f.insert(0, static_cast<std::size_t>(decimals) - f.size(), '0');
    while (!f.empty() && f.back() == '0') f.pop_back();
    out += '.' + f;
  }
  return out;
}

}  // namespace

std::string StringKit::NumberStr(std::int64_t value) {
  std::string out = value < 0 ? "-" : "";
  out += Grouped(Magnitude(value));
  return out;
}

std::string StringKit::NumberHandleZero(int value) { return value <= 0 ? "--" : std::to_string(value); }

std::string StringKit::NumberHandleZeroFormat(std::int64_t value) { return value <= 0 ? "--" : NumberStr(value); }

std::string StringKit::NumberFormat(std::int64_t value) {
  // A negative value is "-" and the text of its magnitude; the magnitude is unsigned, so the
  // smallest 64-bit value has one too.
  std::uint64_t n = Magnitude(value);
  std::string sign = value < 0 ? "-" : "";
  // Up to four digits are shown in full: 9999 stays "9999", while 10000 becomes "10k".
  if (n <= 9999) return sign.append(std::to_string(n));
  // Keep three significant digits without rounding.
  double digits = std::floor(std::max(0.0, std::log10(static_cast<double>(n)) - 2.0));
  std::uint64_t p = 1;
  for (int i = 0; i < static_cast<int>(digits) && i < 19; ++i) p *= 10;
  // For 1234567 digits is 4 and p is 10000, so n drops to 1230000 and prints as "1.23M". Cutting
  // first also keeps 999999 at "999k" instead of letting it round up to 1000k.
  n -= n % p;
  if (n >= 100'000'000) return sign + Scaled(n, 1'000'000, 1) + "M";
  if (n >= 1'000'000) return sign + Scaled(n, 1'000'000, 2) + "M";
  if (n >= 100'000) return sign + Scaled(n, 1'000, 1) + "k";
  return sign + Scaled(n, 1'000, 2) + "k";
}

// The length counts parts, not letters: "sh" or "ae" is one part. The first consonant and vowel
// are added whatever the length, and the loop adds further pairs, so a length of 5 gives three
// pairs.
std::string StringKit::GenerateName(int length) {
  static const std::vector<std::string> consonants{"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "l",
                                                   "n", "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
  static const std::vector<std::string> vowels{"a", "e", "i", "o", "u", "ae", "y"};
  std::string name = CollectionKit::GetRandomValue(consonants);
  // Runs before any vowel is added, so just the opening consonant is raised, with both letters
  // when it is a pair ("SH").
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  name += CollectionKit::GetRandomValue(vowels);
  for (int i = 2; i < length; i += 2) {
    name += CollectionKit::GetRandomValue(consonants);
    name += CollectionKit::GetRandomValue(vowels);
  }
  return name;
}

std::string StringKit::Md5Sum(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The smart pointer frees the context on the throwing path too.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    throw std::runtime_error("MD5 digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  // An MD5 digest has 16 bytes, so the result is 32 lowercase hex digits.
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

int StringKit::StrLength(std::string_view text) {
  int width = 0;
  for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len) {
    char32_t cp = Utf8::Decode(text, pos, len);
    // ASCII counts 1 and everything else 2, with "?" also counted as 2, so "a?" has width 3.
    width += (cp < 0x80 && cp != U'?') ? 1 : 2;
  }
  return width;
}

std::string StringKit::RetainSpecifyLengthStr(std::string_view text, int width) {
  if (StrLength(text) <= width) return std::string(text);
  long long used = 0;
  std::size_t end = 0;
  for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len) {
    char32_t cp = Utf8::Decode(text, pos, len);
    int unitWidth = (cp < 0x80 && cp != U'?') ? 1 : 2;
    // The weight is the character's width times its Utf16Units count, a factor StrLength does not
    // apply.
    used += static_cast<long long>(unitWidth) * Utf8::Utf16Units(cp);
    if (used > width) break;
    // Moves only once a character has fitted, so the cut falls between characters. At width 3, "a"
    // followed by two Chinese characters reaches 1, 3 and 5 and keeps the first two.
    end = pos + len;
  }
  return std::string(text.substr(0, end));
}

std::string StringKit::RemoveEmoji(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0, len = 0; pos < text.size(); pos += len) {
    char32_t cp = Utf8::Decode(text, pos, len);
    // Drops every code point above U+FFFF, which takes in rare ideographs as well as emoji, and
    // the range U+2702 to U+27B0. Other characters keep their original bytes.
    if (cp >= 0x10000 || (cp >= 0x2702 && cp <= 0x27B0)) continue;
    out.append(text.substr(pos, len));
  }
  return out;
}

std::string& StringKit::RemoveLast(std::string& builder) {
  if (builder.empty()) return builder;
  // Step back over continuation bytes to the start of the last character.
  std::size_t start = builder.size() - 1;
  // A UTF-8 character has at most four bytes, so the backward search never goes further than that.
  std::size_t limit = builder.size() >= 4 ? builder.size() - 4 : 0;
  while (start > limit && (static_cast<unsigned char>(builder[start]) & 0xC0) == 0x80) --start;
  std::size_t len = 0;
  Utf8::Decode(builder, start, len);
  if (start + len != builder.size()) start = builder.size() - 1;  // not one well-formed character
  // For malformed input start has been reset to the last byte, so one byte goes; otherwise the
  // whole character does.
  builder.erase(start);
  return builder;
}

}  // namespace Com::Qarn::AppBase
