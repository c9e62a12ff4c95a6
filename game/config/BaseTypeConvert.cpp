#include "game/config/BaseTypeConvert.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "game/config/CsvError.h"

namespace CsvHandle {

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw CsvError("cannot read '" + std::string(text) + "' as " + std::string(what));
}

// Decimal integer with an optional sign, the whole text.
template <class I>
I ParseInteger(std::string_view text, std::string_view what) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits[0] == '+' || digits[0] == '-') Fail(what, text);
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec == std::errc::result_out_of_range) Fail(what, text);
  if (ec != std::errc() || end != digits.data() + digits.size()) Fail(what, text);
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

template <class F>
F ParseFloating(std::string_view text, std::string_view what) {
  std::string_view body = text;
  if (!body.empty() && body[0] == '+') body.remove_prefix(1);
  if (body.empty() || body[0] == '+') Fail(what, text);
  // Only plain decimal and exponent forms: no hexadecimal, no "inf" or "nan" words.
  for (char c : body)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
      Fail(what, text);
  F value{};
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != body.data() + body.size()) Fail(what, text);
  return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

CustomConvertAttribute BaseTypeConvert::Attribute() {
  return {{typeid(int), typeid(std::uint32_t), typeid(std::int16_t), typeid(std::uint16_t), typeid(std::int64_t),
           typeid(std::uint64_t), typeid(float), typeid(double), typeid(std::string), typeid(char),
           typeid(std::uint8_t), typeid(std::int8_t), typeid(bool), typeid(EnumType)},
          true};
}

std::optional<std::any> BaseTypeConvert::Parse(std::type_index type, std::string_view text,
                                               const EnumInfo* enumInfo) const {
  if (text.empty()) return std::nullopt;
  if (type == typeid(std::string)) return std::any(std::string(text));
  if (type == typeid(int)) return std::any(ParseInteger<int>(text, "int"));
  if (type == typeid(std::uint32_t)) return std::any(ParseInteger<std::uint32_t>(text, "uint"));
  if (type == typeid(std::int16_t)) return std::any(ParseInteger<std::int16_t>(text, "short"));
  if (type == typeid(std::uint16_t)) return std::any(ParseInteger<std::uint16_t>(text, "ushort"));
  if (type == typeid(std::int64_t)) return std::any(ParseInteger<std::int64_t>(text, "long"));
  if (type == typeid(std::uint64_t)) return std::any(ParseInteger<std::uint64_t>(text, "ulong"));
  if (type == typeid(std::uint8_t)) return std::any(ParseInteger<std::uint8_t>(text, "byte"));
  if (type == typeid(std::int8_t)) return std::any(ParseInteger<std::int8_t>(text, "sbyte"));
  if (type == typeid(float)) return std::any(ParseFloating<float>(text, "float"));
  if (type == typeid(double)) return std::any(ParseFloating<double>(text, "double"));
  if (type == typeid(char)) {
    if (text.size() != 1) Fail("char", text);
    return std::any(text[0]);
  }
  if (type == typeid(bool)) {
    if (EqualsIgnoreCase(text, "true")) return std::any(true);
    if (EqualsIgnoreCase(text, "false")) return std::any(false);
    Fail("bool", text);
  }
  if (enumInfo) {
    for (const auto& [name, value] : enumInfo->members)
      if (EqualsIgnoreCase(name, text)) return std::any(value);
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
      return std::any(ParseInteger<long long>(text, "enumeration value"));
    Fail("enumeration member", text);
  }
  return std::nullopt;
}

}  // namespace CsvHandle
