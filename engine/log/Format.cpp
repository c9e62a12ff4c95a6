/*
 * FormatList walks the format once, copies literal text and replaces each item in braces with the
 * text of one argument. WithSpecifier picks how that argument is written: as its default text, by
 * a lettered specifier, or by a pattern of placeholders that goes to Custom. Fixed, grouped,
 * decimal and pattern output share one route, where Digits gives exact decimal digits, RoundTo
 * shortens them if needed, and Layout adds padding, commas and sign. A malformed format leaves
 * through Fail as an exception, so the caller never receives half a text.
 */
#include "engine/log/Format.h"

#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <limits>

#include "engine/log/DecimalDigits.h"
#include "engine/log/FloatText.h"

namespace engine {
namespace {

constexpr int kMaxPrecision = 99;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsInteger(const FormatArg& a) {
  return a.GetKind() == FormatArg::Kind::Signed || a.GetKind() == FormatArg::Kind::Unsigned;
}
bool IsFloating(const FormatArg& a) {
  return a.GetKind() == FormatArg::Kind::Float || a.GetKind() == FormatArg::Kind::Double;
}

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

// Quotes the whole format in the message, which is why the helpers below carry `format` along even
// though they work on the specifier alone.
[[noreturn]] void Fail(std::string_view format, const std::string& why) {
  throw FormatError(Concat({"Format error in \"", format, "\": ", why}));
}

std::string DefaultText(const FormatArg& a) {
  switch (a.GetKind()) {
    case FormatArg::Kind::Signed: return std::to_string(a.SignedValue());
    case FormatArg::Kind::Unsigned: return std::to_string(a.UnsignedValue());
    // The argument holds its float widened to double. Narrowing restores the original float
    // exactly, so 0.1f prints as "0.1" and not with the digits of its double form.
    case FormatArg::Kind::Float: return FloatText(static_cast<float>(a.FloatingValue()));
    case FormatArg::Kind::Double: return DoubleText(a.FloatingValue());
    case FormatArg::Kind::Bool: return a.BoolValue() ? "True" : "False";
    case FormatArg::Kind::Text: return a.TextValue();
  }
  return {};
}

// Exact digits of a numeric argument.
DecimalDigits Digits(const FormatArg& a) {
  switch (a.GetKind()) {
    case FormatArg::Kind::Signed: {
      const std::int64_t v = a.SignedValue();
      // Magnitude through unsigned arithmetic, so the smallest value has one too.
      const std::uint64_t magnitude = v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      return DecimalDigits::FromInteger(v < 0, magnitude);
    }
    case FormatArg::Kind::Unsigned: return DecimalDigits::FromInteger(false, a.UnsignedValue());
    // Only Float and Double get here, because WithSpecifier returns bools and texts before asking
    // for digits.
    default: return DecimalDigits::Exact(a.FloatingValue());
  }
}

std::string Grouped(const std::string& integer) {
  std::string out;
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: in "1234567" that
    // is before the 2 and the 5. The test on i keeps "123" from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

// Lays out rounded digits: at least minInteger integer digits, fraction padded to minFraction.
std::string Layout(const DecimalDigits& d, std::size_t minInteger, std::size_t minFraction, bool group) {
  std::string integer = d.integer;
  // Padding comes before grouping so that the added zeros are grouped too: 12 under "0,000"
  // becomes "0012", then "0,012".
  if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');
  if (group) integer = Grouped(integer);
  std::string fraction = d.fraction;
  if (fraction.size() < minFraction) fraction.append(minFraction - fraction.size(), '0');
  std::string out;
  // The digits are already rounded, so -0.001 under f2 shows "0.00" without a sign.
  if (d.negative && !d.IsZero()) out.push_back('-');
  out += integer;
  if (!fraction.empty()) {
    out.push_back('.');
    out += fraction;
  }
  return out;
}

std::string NonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

std::string Hex(const FormatArg& a, bool upper, int minDigits) {
  std::uint64_t bits =
      a.GetKind() == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(a.SignedValue()) : a.UnsignedValue();
  // A negative value was sign-extended to 64 bits, so it is cut back to the argument's own width:
  // a 32-bit -1 gives eight F's, not sixteen. Full width is skipped because shifting by 64 is
  // undefined.
  if (a.Bits() < 64) bits &= (std::uint64_t{1} << a.Bits()) - 1u;
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // The body runs at least once, so zero yields "0" and not an empty text.
  do {
    out.insert(out.begin(), digits[bits & 0xFu]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  return out;
}

std::string Custom(std::string_view format, const FormatArg& a, std::string_view specifier) {
  const auto point = specifier.find('.');
  const std::string_view integerPart = specifier.substr(0, point);
  const std::string_view fractionPart = point == std::string_view::npos ? std::string_view{} : specifier.substr(point + 1);
  if (fractionPart.find('.') != std::string_view::npos) Fail(format, Concat({"more than one '.' in \"", specifier, "\""}));
  if (fractionPart.find(',') != std::string_view::npos) Fail(format, Concat({"',' after the point in \"", specifier, "\""}));
  if (!integerPart.empty() && integerPart.back() == ',') Fail(format, Concat({"scaling ',' is not supported in \"", specifier, "\""}));

  // Minimum integer digits: the placeholders from the first '0' on.
  std::size_t minInteger = 0;
  bool seenZero = false;
  bool group = false;
  for (char c : integerPart) {
    if (c == '0') seenZero = true;
    if (c == ',') {
      group = true;
      continue;
    }
    // A '#' after the first '0' counts as well, so "#,##0" asks for one digit and "0#" for two.
    if (seenZero) ++minInteger;
  }
  // The last '0' sets how many fraction digits must appear, and the whole pattern length sets how
  // many may. Under "0.0#", 1 gives "1.0" and 1.256 gives "1.26".
  std::size_t minFraction = 0;
  for (std::size_t i = 0; i < fractionPart.size(); ++i)
    if (fractionPart[i] == '0') minFraction = i + 1;

  // Placed after the pattern checks, so a malformed pattern throws even when the value is NaN.
  if (IsFloating(a) && !std::isfinite(a.FloatingValue())) return NonFiniteText(a.FloatingValue());
  DecimalDigits d = Digits(a);
  d.RoundTo(static_cast<int>(fractionPart.size()));
  // With no '0' in the integer part, no integer digit is forced: 0.5 under "#.##" gives ".5", and
  // zero under "#" gives an empty text.
  return Layout(d, minInteger, minFraction, group);
}

std::string WithSpecifier(std::string_view format, const FormatArg& a, std::string_view specifier) {
  // Bools and texts return before the specifier is looked at, so even an unknown one is accepted
  // for them.
  if (specifier.empty() || a.GetKind() == FormatArg::Kind::Bool || a.GetKind() == FormatArg::Kind::Text)
    return DefaultText(a);

  const char letter = specifier.front();
  const bool isStandard = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  if (!isStandard) {
    for (char c : specifier)
      if (c != '0' && c != '#' && c != '.' && c != ',')
        Fail(format, Concat({"unsupported format specifier \"", specifier, "\""}));
    return Custom(format, a, specifier);
  }

  const std::string_view precisionText = specifier.substr(1);
  // -1 marks a missing precision, which differs from an explicit zero: "f" means two decimals,
  // "f0" means none.
  int precision = -1;
  if (!precisionText.empty()) {
    if (precisionText.size() > 2) Fail(format, Concat({"precision too long in \"", specifier, "\""}));
    precision = 0;
    for (char c : precisionText) {
      if (!IsDigit(c)) Fail(format, Concat({"unsupported format specifier \"", specifier, "\""}));
      precision = precision * 10 + (c - '0');
    }
    if (precision > kMaxPrecision) Fail(format, "precision too large");
  }
  const bool finite = !IsFloating(a) || std::isfinite(a.FloatingValue());

  switch (letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (!finite) return NonFiniteText(a.FloatingValue());
      const int decimals = precision < 0 ? 2 : precision;
      DecimalDigits d = Digits(a);
      d.RoundTo(decimals);
      return Layout(d, 1, static_cast<std::size_t>(decimals), letter == 'N' || letter == 'n');
    }
    case 'D':
    case 'd': {
      if (!IsInteger(a)) Fail(format, Concat({"\"", specifier, "\" needs an integer argument"}));
      const DecimalDigits d = Digits(a);
      // The minimum counts digits only, not the sign: -5 under d3 gives "-005".
      return Layout(d, static_cast<std::size_t>(precision < 1 ? 1 : precision), 0, false);
    }
    case 'X':
    case 'x':
      if (!IsInteger(a)) Fail(format, Concat({"\"", specifier, "\" needs an integer argument"}));
      return Hex(a, letter == 'X', precision < 1 ? 1 : precision);
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      // The default text has no adjustable length, so "g3" is refused rather than having its
      // number ignored.
      if (precision >= 0) Fail(format, Concat({"unsupported format specifier \"", specifier, "\""}));
      return DefaultText(a);
    default: Fail(format, Concat({"unsupported format specifier \"", specifier, "\""}));
  }
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      Fail(format, Concat({"unmatched '}' at ", std::to_string(i)}));
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:specifier]}
    const std::size_t start = i;
    ++i;
    if (i >= n || !IsDigit(format[i])) Fail(format, Concat({"expected an argument index at ", std::to_string(i)}));
    std::size_t index = 0;
    while (i < n && IsDigit(format[i])) {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      // Checked after each digit, so a long run of digits throws before the index can overflow.
      if (index > 1000000) Fail(format, "argument index too large");
      ++i;
    }
    long alignment = 0;
    if (i < n && format[i] == ',') {
      ++i;
      bool left = false;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || !IsDigit(format[i])) Fail(format, Concat({"expected an alignment at ", std::to_string(i)}));
      while (i < n && IsDigit(format[i])) {
        alignment = alignment * 10 + (format[i] - '0');
        if (alignment > 100000) Fail(format, "alignment too large");
        ++i;
      }
      // The sign only picks the side: 42 under "{0,5}" gets three spaces in front, under "{0,-5}"
      // three behind.
      if (left) alignment = -alignment;
    }
    // The specifier runs up to the next brace of either kind. A '{' inside it therefore ends the
    // scan and is reported as an unclosed item, and braces cannot be escaped there.
    std::string_view specifier;
    if (i < n && format[i] == ':') {
      ++i;
      const std::size_t specifierStart = i;
      while (i < n && format[i] != '}' && format[i] != '{') ++i;
      specifier = format.substr(specifierStart, i - specifierStart);
    }
    if (i >= n || format[i] != '}') Fail(format, Concat({"format item at ", std::to_string(start), " is not closed"}));
    ++i;
    // The index is compared with the argument count only once the item has parsed, so a syntax
    // error in the same item is reported first.
    if (index >= args.size())
      Fail(format, Concat({"index ", std::to_string(index), " without argument (", std::to_string(args.size()), " given)"}));

    std::string text = WithSpecifier(format, args[index], specifier);
    // Alignment counts bytes; our padded texts are ASCII.
    const auto width = static_cast<std::size_t>(std::labs(alignment));
    // The width is a minimum; a longer text is kept whole.
    if (text.size() < width) {
      if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    // The result is appended without being scanned again, so braces inside an argument come out as
    // they are.
    out += text;
  }
  return out;
}

}  // namespace engine
