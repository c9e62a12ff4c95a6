/*
 * Turns the text of one table cell into a typed value, or throws CsvError naming the text and the
 * wanted type. Parse compares the requested type with each base type and goes through Boxed to the
 * header's ParseAs, which comes back here for bool, char, floating values and the integers its own
 * loop cannot take. Types outside that list are read as enumerations when member information is
 * passed. Empty text gives nullopt rather than an error, and nothing is kept between calls.
 */
#include "game/config/BaseTypeConvert.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "game/config/CsvError.h"

namespace CsvHandle {

namespace {

[[noreturn]] void Throw(std::string_view what, std::string_view text) {
  throw CsvError("cannot read '" + std::string(text) + "' as " + std::string(what));
}

template <class F>
F ParseFloating(std::string_view text, std::string_view what) {
  std::string_view body = text;
  // from_chars accepts no leading plus, so one is dropped here; the next line rejects a bare "+"
  // and "++1".
  if (!body.empty() && body[0] == '+') body.remove_prefix(1);
  if (body.empty() || body[0] == '+') Throw(what, text);
  // Only plain decimal and exponent forms: no hexadecimal, no "inf" or "nan" words.
  for (char c : body)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
      Throw(what, text);
  F value{};
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // Comparing `end` rejects trailing text: "1.5-2" passes the character filter, but parsing stops
  // after 1.5. A value out of range, such as "1e99" for float, fails through `ec`.
  if (ec != std::errc() || end != body.data() + body.size()) Throw(what, text);
  return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

void BaseTypeConvert::Fail(std::string_view what, std::string_view text) {
  Throw(what, text);
}

// ParseInteger has already removed the sign. Leading zeros may make a text longer than 19 digits
// and still fit, while "12a" stops early and fails.
unsigned long long BaseTypeConvert::Magnitude(std::string_view digits, std::string_view text, std::string_view what) {
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec == std::errc::result_out_of_range) Fail(what, text);
  if (ec != std::errc() || end != digits.data() + digits.size()) Fail(what, text);
  return magnitude;
}

bool BaseTypeConvert::ParseBool(std::string_view text) {
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  Fail("bool", text);
}

char BaseTypeConvert::ParseChar(std::string_view text) {
  if (text.size() != 1) Fail("char", text);
  return text[0];
}

float BaseTypeConvert::ParseFloat(std::string_view text) {
  return ParseFloating<float>(text, "float");
}

double BaseTypeConvert::ParseDouble(std::string_view text) {
  return ParseFloating<double>(text, "double");
}

// Besides EnumType, these are the same thirteen types that Serves accepts and Parse branches on,
// so a new type has to be added in all three places.
CustomConvertAttribute BaseTypeConvert::Attribute() {
  return {{typeid(int), typeid(std::uint32_t), typeid(std::int16_t), typeid(std::uint16_t), typeid(std::int64_t),
           typeid(std::uint64_t), typeid(float), typeid(double), typeid(std::string), typeid(char),
           typeid(std::uint8_t), typeid(std::int8_t), typeid(bool), typeid(EnumType)},
          true};
}

// Names are tried before numbers, and the first match wins. A number need not belong to a member:
// "7" returns 7 even if no member has that value.
std::optional<long long> BaseTypeConvert::ParseEnum(std::string_view text, const EnumInfo& info) {
  if (text.empty()) return std::nullopt;
  for (const auto& [name, value] : info.members)
    if (EqualsIgnoreCase(name, text)) return value;
  if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+')
    return ParseInteger<long long>(text, "enumeration value");
  Fail("enumeration member", text);
}

namespace {
// The any holds exactly M, so any_cast must name the same type: "7" becomes the character '7' for
// char but the number 7 for int8_t.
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
    // Enumerations are boxed as long long, not as their own type.
    return std::any(*v);
  }
  return std::nullopt;
}

}  // namespace CsvHandle
