/*
 * Numbers become text along two paths. FloatText and DoubleText let std::to_chars find the
 * shortest digits in scientific form, and Layout rearranges them into plain or exponent notation.
 * FixedText instead expands the value exactly through DecimalDigits, rounds that and pads with
 * zeros. NaN and infinities leave through SpecialText before either path, since they have no
 * digits to lay out.
 */
#include "engine/log/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/log/DecimalDigits.h"

namespace engine {
namespace {

std::string SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// `scientific` is to_chars' shortest scientific form, "d[.ddd]e[+-]xx".
std::string Layout(std::string_view scientific) {
  std::string out;
  if (!scientific.empty() && scientific.front() == '-') {
    out.push_back('-');
    scientific.remove_prefix(1);
  }
  const auto e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.') digits.push_back(c);
  const std::string_view expText = scientific.substr(e + 1);
  int exponent = 0;
  // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
  std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

  if (exponent < -4 || exponent >= 15) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const auto integerLength = static_cast<std::size_t>(exponent) + 1;
    // "2e+02" needs three integer digits and is padded to "200"; "1.25e+01" has more digits than
    // its two integer places and is split into "12.5".
    if (digits.size() <= integerLength) {
      out += digits;
      out.append(integerLength - digits.size(), '0');
    } else {
      out.append(digits, 0, integerLength);
      out.push_back('.');
      out.append(digits, integerLength);
    }
  } else {
    out += "0.";
    // "5e-03" gets two zeros after the point and becomes "0.005".
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

}  // namespace

std::string FloatText(float value) {
  if (!std::isfinite(value)) return SpecialText(value);
  std::array<char, 64> buffer{};
  // The float overload matters here: widened to double first, 0.1f would print as
  // 0.10000000149011612.
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  return Layout(std::string_view(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())));
}

std::string DoubleText(double value) {
  if (!std::isfinite(value)) return SpecialText(value);
  std::array<char, 64> buffer{};
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  return Layout(std::string_view(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())));
}

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (decimals < 0) decimals = 0;
  DecimalDigits d = DecimalDigits::Exact(value);
  d.RoundTo(decimals);
  std::string out;
  // Tested after rounding, so -0.004 at two decimals gives "0.00".
  if (d.negative && !d.IsZero()) out.push_back('-');
  out += d.integer.empty() ? "0" : d.integer;
  if (decimals > 0) {
    out.push_back('.');
    out += d.fraction;
    // RoundTo leaves at most `decimals` fraction digits, so the subtraction cannot wrap; 1.5 at
    // three decimals gets two zeros.
    out.append(static_cast<std::size_t>(decimals) - d.fraction.size(), '0');
  }
  return out;
}

}  // namespace engine
