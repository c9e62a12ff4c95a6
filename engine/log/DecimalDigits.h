#pragma once
// Exact decimal form of a number, for fixed-point text with a chosen number of decimals.

#include <cstdint>
#include <string>

namespace engine {

struct DecimalDigits {
  bool negative = false;
  std::string integer;   // no leading zeros; empty for a value below 1
  std::string fraction;  // no trailing zeros

  // The exact decimal expansion of a finite double (a float converts to double exactly and needs
  // at most 149 fraction digits).
  static DecimalDigits Exact(double value);
  static DecimalDigits FromInteger(bool negative, std::uint64_t magnitude);

  // Rounds the magnitude to `decimals` fraction digits, ties away from zero.
  void RoundTo(int decimals);
  bool IsZero() const { return integer.empty() && fraction.empty(); }
};

}  // namespace engine
