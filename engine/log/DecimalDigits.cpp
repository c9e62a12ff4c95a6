#include "engine/log/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace engine {

DecimalDigits DecimalDigits::Exact(double value) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (!std::isfinite(value)) return d;
  // A binary fraction of k bits has exactly k decimal fraction digits: value = M * 2^(e - 53)
  // with M a 53-bit integer, so 53 - e less M's trailing zero bits digits are exact.
  const double magnitude = std::fabs(value);
  int precision = 0;
  if (magnitude != 0.0) {
    int e = 0;
    const double f = std::frexp(magnitude, &e);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 53));
    precision = std::clamp(53 - e - std::countr_zero(mantissa), 0, 1074);
  }
  // 309 integer digits at most, 1074 fraction digits at most.
  std::array<char, 1500> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::fixed, precision);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const auto point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view frac = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!frac.empty() && frac.back() == '0') frac.remove_suffix(1);
  d.integer = std::string(whole);
  d.fraction = std::string(frac);
  return d;
}

DecimalDigits DecimalDigits::FromInteger(bool negative, std::uint64_t magnitude) {
  DecimalDigits d;
  d.negative = negative;
  if (magnitude != 0) d.integer = std::to_string(magnitude);
  return d;
}

void DecimalDigits::RoundTo(int decimals) {
  if (decimals < 0) decimals = 0;
  const auto keep = static_cast<std::size_t>(decimals);
  if (fraction.size() <= keep) return;
  const bool up = fraction[keep] >= '5';
  fraction.resize(keep);
  if (up) {
    // Add one unit in the last kept place, carrying into the integer part.
    std::string all = integer + fraction;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
      all[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0)
      all.insert(all.begin(), '1');
    else
      ++all[static_cast<std::size_t>(i)];
    const std::size_t integerLength = all.size() - fraction.size();
    integer = all.substr(0, integerLength);
    fraction = all.substr(integerLength);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  while (!integer.empty() && integer.front() == '0') integer.erase(integer.begin());
}

}  // namespace engine
