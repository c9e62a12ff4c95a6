#pragma once
// Composite formatting: "{0}", "{1:f2}", "{0,5}", "{{" and "}}", invariant culture.
//
//   Format("level:{0} coin:{1}", 3, 250)      -> "level:3 coin:250"
//   Format("{0:00}:{1:00}", 5, 7)             -> "05:07"
//   Format("({0:f1}, {1:f1})", 1.25f, -2.0f)  -> "(1.3, -2.0)"
//
// Arguments: integers (decimal), floats and doubles (shortest round-trip text), bools ("True",
// "False"), characters and strings (as they are), and any type with a `std::string ToString()
// const`. Specifiers for numbers: fN (fixed, default 2), dN (integers: at least N digits), nN (fixed
// with digit groups), xN / XN (integers: hexadecimal of the two's complement), g / r (the default
// text), and custom patterns of '0', '#', '.' and ',' ("0", "00", "0.#", "0.##", "#,0"). Rounding
// is from the exact value, ties away from zero. Strings and bools ignore the specifier. A malformed
// format, an index without argument or an unsupported specifier throws FormatError.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a Format call, reduced to the kinds the formatter knows.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

  static FormatArg Signed(std::int64_t v, int bits) { FormatArg a(Kind::Signed); a.signed_ = v; a.bits_ = bits; return a; }
  static FormatArg Unsigned(std::uint64_t v, int bits) { FormatArg a(Kind::Unsigned); a.unsigned_ = v; a.bits_ = bits; return a; }
  static FormatArg Float(float v) { FormatArg a(Kind::Float); a.double_ = v; return a; }
  static FormatArg Double(double v) { FormatArg a(Kind::Double); a.double_ = v; return a; }
  static FormatArg Bool(bool v) { FormatArg a(Kind::Bool); a.bool_ = v; return a; }
  static FormatArg Text(std::string v) { FormatArg a(Kind::Text); a.text_ = std::move(v); return a; }

  Kind GetKind() const { return kind_; }
  std::int64_t SignedValue() const { return signed_; }
  std::uint64_t UnsignedValue() const { return unsigned_; }
  double FloatingValue() const { return double_; }
  bool BoolValue() const { return bool_; }
  const std::string& TextValue() const { return text_; }
  int Bits() const { return bits_; }

 private:
  explicit FormatArg(Kind kind) : kind_(kind) {}
  Kind kind_;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double double_ = 0.0;
  bool bool_ = false;
  int bits_ = 64;
  std::string text_;
};

template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
FormatArg MakeFormatArg(const T& value) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return FormatArg::Bool(value);
  } else if constexpr (std::is_same_v<U, char>) {
    return FormatArg::Text(std::string(1, value));
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return FormatArg::Signed(static_cast<std::int64_t>(value), static_cast<int>(sizeof(U) * 8));
  } else if constexpr (std::is_integral_v<U>) {
    return FormatArg::Unsigned(static_cast<std::uint64_t>(value), static_cast<int>(sizeof(U) * 8));
  } else if constexpr (std::is_same_v<U, float>) {
    return FormatArg::Float(value);
  } else if constexpr (std::is_floating_point_v<U>) {
    return FormatArg::Double(static_cast<double>(value));
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    return FormatArg::Text(value ? std::string(value) : std::string());  // a null text is empty
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    return FormatArg::Text(std::string(std::string_view(value)));
  } else if constexpr (HasToString<U>) {
    return FormatArg::Text(std::string(value.ToString()));
  } else {
    static_assert(!std::is_enum_v<U>, "Format: pass an enum's name or its underlying value explicitly");
    static_assert(std::is_enum_v<U>, "Format: unsupported argument type");
    return FormatArg::Bool(false);
  }
}

// Formats with an argument list built elsewhere.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{MakeFormatArg(args)...};
  return FormatList(format, std::span<const FormatArg>(list.data(), list.size()));
}

}  // namespace engine
