#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/config/ICustomConvert.h"

namespace CsvHandle {

// Converts the base types: integers of every width, float, double, string, char, bool and
// enumerations (by name ignoring case, or by a number text).
class BaseTypeConvert final : public ICustomConvert {
 public:
  std::optional<std::any> Parse(std::type_index infoPropertyType, std::string_view csvStr,
                                const EnumInfo* enumInfo = nullptr) const override;
  static CustomConvertAttribute Attribute();

  // Typed forms of Parse for the types listed in Attribute(); `Parse` dispatches to them.
  template <class M>
  static std::optional<M> ParseAs(std::string_view text);
  static std::optional<long long> ParseEnum(std::string_view text, const EnumInfo& info);
  template <class M>
  static constexpr bool Serves() {
    return std::is_same_v<M, int> || std::is_same_v<M, std::uint32_t> || std::is_same_v<M, std::int16_t> ||
           std::is_same_v<M, std::uint16_t> || std::is_same_v<M, std::int64_t> || std::is_same_v<M, std::uint64_t> ||
           std::is_same_v<M, float> || std::is_same_v<M, double> || std::is_same_v<M, std::string> ||
           std::is_same_v<M, char> || std::is_same_v<M, std::uint8_t> || std::is_same_v<M, std::int8_t> ||
           std::is_same_v<M, bool>;
  }

 private:
  // Decimal integer with an optional sign, the whole text; CsvError names `what` otherwise.
  template <class I>
  static I ParseInteger(std::string_view text, std::string_view what);
  // The digits' value through from_chars, for texts the plain loop does not take.
  static unsigned long long Magnitude(std::string_view digits, std::string_view text, std::string_view what);
  static bool ParseBool(std::string_view text);
  static char ParseChar(std::string_view text);
  static float ParseFloat(std::string_view text);
  static double ParseDouble(std::string_view text);
  [[noreturn]] static void Fail(std::string_view what, std::string_view text);
};

template <class M>
std::optional<M> BaseTypeConvert::ParseAs(std::string_view text) {
  static_assert(Serves<M>(), "a base type");
  if (text.empty()) return std::nullopt;
  if constexpr (std::is_same_v<M, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<M, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<M, char>) {
    return ParseChar(text);
  } else if constexpr (std::is_same_v<M, float>) {
    return ParseFloat(text);
  } else if constexpr (std::is_same_v<M, double>) {
    return ParseDouble(text);
  } else {
    return ParseInteger<M>(text, "integer");
  }
}

template <class I>
I BaseTypeConvert::ParseInteger(std::string_view text, std::string_view what) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits[0] == '+' || digits[0] == '-') Fail(what, text);
  unsigned long long magnitude = 0;
  // Up to 19 digits cannot overflow; anything else goes through from_chars and its errors.
  bool plain = digits.size() <= 19;
  for (std::size_t i = 0; plain && i < digits.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(digits[i]) - static_cast<unsigned>('0');
    plain = d <= 9;
    magnitude = magnitude * 10 + d;
  }
  if (!plain) magnitude = Magnitude(digits, text, what);
  if constexpr (std::is_signed_v<I>) {
    const auto maxPositive = static_cast<unsigned long long>(std::numeric_limits<I>::max());
    if (negative) {
      if (magnitude > maxPositive + 1) Fail(what, text);
      if (magnitude == maxPositive + 1) return std::numeric_limits<I>::min();
      return static_cast<I>(-static_cast<long long>(magnitude));
    }
    if (magnitude > maxPositive) Fail(what, text);
    return static_cast<I>(magnitude);
  } else {
    if (negative && magnitude != 0) Fail(what, text);
    if (magnitude > std::numeric_limits<I>::max()) Fail(what, text);
    return static_cast<I>(magnitude);
  }
}

}  // namespace CsvHandle
