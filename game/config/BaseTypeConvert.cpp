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

template <class M>
std::optional<M> BaseTypeConvert::ParseAs(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if constexpr (std::is_same_v<M, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<M, bool>) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    Fail("bool", text);
  } else if constexpr (std::is_same_v<M, char>) {
    if (text.size() != 1) Fail("char", text);
    return text[0];
  } else if constexpr (std::is_floating_point_v<M>) {
    return ParseFloating<M>(text, std::is_same_v<M, float> ? "float" : "double");
  } else {
    return ParseInteger<M>(text, "integer");
  }
}

template std::optional<int> BaseTypeConvert::ParseAs<int>(std::string_view);
template std::optional<std::uint32_t> BaseTypeConvert::ParseAs<std::uint32_t>(std::string_view);
template std::optional<std::int16_t> BaseTypeConvert::ParseAs<std::int16_t>(std::string_view);
template std::optional<std::uint16_t> BaseTypeConvert::ParseAs<std::uint16_t>(std::string_view);
template std::optional<std::int64_t> BaseTypeConvert::ParseAs<std::int64_t>(std::string_view);
template std::optional<std::uint64_t> BaseTypeConvert::ParseAs<std::uint64_t>(std::string_view);
template std::optional<float> BaseTypeConvert::ParseAs<float>(std::string_view);
template std::optional<double> BaseTypeConvert::ParseAs<double>(std::string_view);
template std::optional<std::string> BaseTypeConvert::ParseAs<std::string>(std::string_view);
template std::optional<char> BaseTypeConvert::ParseAs<char>(std::string_view);
template std::optional<std::uint8_t> BaseTypeConvert::ParseAs<std::uint8_t>(std::string_view);
template std::optional<std::int8_t> BaseTypeConvert::ParseAs<std::int8_t>(std::string_view);
template std::optional<bool> BaseTypeConvert::ParseAs<bool>(std::string_view);

std::optional<long long> BaseTypeConvert::ParseEnum(std::string_view text, const EnumInfo& info) {
  if (text.empty()) return std::nullopt;
  for (const auto& [name, value] : info.members)
    if (EqualsIgnoreCase(name, text)) return value;
  if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+')
    return ParseInteger<long long>(text, "enumeration value");
  Fail("enumeration member", text);
}

namespace {
template <class M>
std::optional<std::any> Boxed(std::string_view text) {
  auto v = BaseTypeConvert::ParseAs<M>(text);
  if (!v) return std::nullopt;
  return std::any(std::move(*v));
}
}  // namespace

std::optional<std::any> BaseTypeConvert::Parse(std::type_index type, std::string_view text,
                                               const EnumInfo* enumInfo) const {
  if (text.empty()) return std::nullopt;
  if (type == typeid(std::string)) return Boxed<std::string>(text);
  if (type == typeid(int)) return Boxed<int>(text);
  if (type == typeid(std::uint32_t)) return Boxed<std::uint32_t>(text);
  if (type == typeid(std::int16_t)) return Boxed<std::int16_t>(text);
  if (type == typeid(std::uint16_t)) return Boxed<std::uint16_t>(text);
  if (type == typeid(std::int64_t)) return Boxed<std::int64_t>(text);
  if (type == typeid(std::uint64_t)) return Boxed<std::uint64_t>(text);
  if (type == typeid(std::uint8_t)) return Boxed<std::uint8_t>(text);
  if (type == typeid(std::int8_t)) return Boxed<std::int8_t>(text);
  if (type == typeid(float)) return Boxed<float>(text);
  if (type == typeid(double)) return Boxed<double>(text);
  if (type == typeid(char)) return Boxed<char>(text);
  if (type == typeid(bool)) return Boxed<bool>(text);
  if (enumInfo) {
    auto v = ParseEnum(text, *enumInfo);
    if (!v) return std::nullopt;
    return std::any(*v);
  }
  return std::nullopt;
}

}  // namespace CsvHandle
