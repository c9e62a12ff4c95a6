/*
 * Reads integers, floats, reward pairs, integer lists and vectors out of short texts. The public
 * parsers cut a text with Split and hand the pieces to TryParseInt or TryParseFloat, which return
 * none rather than throw. What a bad piece then leads to differs by parser: the list parsers stop
 * with what they have or throw, while the vector and task parsers fall back to zero. Pieces are
 * views, so the text they were cut from must outlive them.
 */
#include "game/shell/FormatUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed; bytes
// outside ASCII never count as space.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A 32-bit integer: white space around, an optional sign, decimal digits.
std::optional<int> TryParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // The negative side reaches one further, so "-2147483648" parses while "2147483648" gives none.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit stops a long run of digits before the 64-bit value can overflow.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -value : value);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Only `a` is folded, and only its ASCII letters, so `lowerB` must already be lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != lowerB[i]) return false;
  }
  return true;
}

// A float: white space around, an optional sign, digits with an optional point and exponent, or
// "Infinity" / "NaN" in any case. Values beyond the float range become infinite, tiny ones zero.
std::optional<float> TryParseFloat(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (EqualsIgnoreCase(s, "infinity")) return negative ? -kInf : kInf;
  if (EqualsIgnoreCase(s, "nan")) return std::numeric_limits<float>::quiet_NaN();
  // This scan fixes the accepted grammar before from_chars runs: "5." and ".5" pass, while ".",
  // "1e" and a second sign as in "--5" give none.
  std::size_t i = 0, mantissaDigits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) ++mantissaDigits;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && IsDigit(s[i]); ++i) ++mantissaDigits;
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  float value = 0.f;
  const auto parsed = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars reports too large and too small with the same code and leaves value untouched, so
  // the text is read again as a double to tell them apart: "1e39" becomes infinity, "1e-50" zero.
  if (parsed.ec == std::errc::result_out_of_range) {
    double wide = 0.0;
    const auto widened = std::from_chars(first, last, wide, std::chars_format::general);
    bool huge = std::fabs(wide) > 1.0;
    if (widened.ec == std::errc::result_out_of_range) {
      const std::size_t e = s.find_first_of("eE");
      // Beyond the double range too, the exponent's sign decides: "1e400" is huge, "1e-400" is
      // not. The scan demanded a digit after the "e", so s[e + 1] exists.
      huge = e == std::string_view::npos || s[e + 1] != '-';
    }
    value = huge ? kInf : 0.f;
  } else if (parsed.ec != std::errc() || parsed.ptr != last) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// The result always has at least one piece, since an empty text gives one empty piece;
// ParseTaskTotal relies on this when it calls back().
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

int ParseRewardPart(std::string_view part, std::string_view whole) {
  if (auto v = TryParseInt(part)) return *v;
  throw std::invalid_argument("ParseRewards: \"" + std::string(part) + "\" is not an integer in \"" +
                              std::string(whole) + "\"");
}

}  // namespace

FormatUtils::RewardMap FormatUtils::ParseRewards(std::string_view rewardStr) {
  RewardMap rewards;
  for (std::string_view piece : Split(rewardStr, ',')) {
    const auto parts = Split(piece, ':');
    // An empty text or a trailing comma lands here as well: "1:5," logs the error and still
    // returns the pair (1, 5).
    if (parts.size() != 2) {
      engine::Debug::LogError("字段数量不匹配,请重新配置数据!");
      break;
    }
    const int id = ParseRewardPart(parts[0], rewardStr);
    const int count = ParseRewardPart(parts[1], rewardStr);
    for (const auto& [knownId, knownCount] : rewards)
      if (knownId == id)
        throw std::invalid_argument("ParseRewards: id " + std::to_string(id) + " given twice in \"" +
                                    std::string(rewardStr) + "\"");
    rewards.emplace_back(id, count);
  }
  return rewards;
}

std::vector<int> FormatUtils::StringToList(std::string_view str) {
  std::vector<int> values;
  for (std::string_view piece : Split(str, ',')) {
    const auto v = TryParseInt(piece);
    if (!v) {
      engine::Debug::LogError("StringToList: \"" + std::string(piece) + "\" is not an integer in \"" +
                              std::string(str) + "\"");
      break;
    }
    values.push_back(*v);
  }
  return values;
}

engine::Vector3 FormatUtils::ParseVector3FromString(std::string_view vectorString) {
  // The pieces below view into this copy, so it has to live until the floats are read. "(1, 2.5,
  // -3)" becomes "1, 2.5, -3", and TryParseFloat trims the spaces left over.
  std::string text;
  text.reserve(vectorString.size());
  for (char c : vectorString)
    if (c != '(' && c != ')') text.push_back(c);
  const auto parts = Split(text, ',');
  if (parts.size() != 3) return engine::Vector3::Zero();
  const auto x = TryParseFloat(parts[0]);
  const auto y = TryParseFloat(parts[1]);
  const auto z = TryParseFloat(parts[2]);
  if (!x || !y || !z) return engine::Vector3::Zero();
  return {*x, *y, *z};
}

int FormatUtils::ParseTaskTotal(std::string_view str) {
  const auto words = Split(str, ' ');
  // "Win 30" gives 30, but "Win 30 " gives 0, because the trailing space makes the last piece
  // empty.
  return TryParseInt(words.back()).value_or(0);
}

std::optional<int> FormatUtils::TryParseInt(std::string_view text) {
  // The leading :: picks the file-local function; without it this method would call itself without
  // end.
  return ::TryParseInt(text);
}

std::vector<std::string_view> FormatUtils::Split(std::string_view text, char separator) {
  return ::Split(text, separator);
}
