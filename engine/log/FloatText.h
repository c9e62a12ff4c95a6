#pragma once
// Invariant number texts: the shortest text that reads back to the same value, and fixed
// decimals.

#include <string>

namespace engine {

// Shortest text that parses back to the same float: '.' as the point, no trailing ".0" ("12.5",
// "2"), "1E-05" / "1E+15" form when the decimal exponent is below -4 or at least 15, "NaN",
// "Infinity", "-Infinity"; negative zero is "-0".
std::string FloatText(float value);
// The same rules for a double.
std::string DoubleText(double value);

// Exactly `decimals` fraction digits, rounded from the exact value with ties away from zero
// (0.125 -> "0.13" at two). A value rounding to zero has no sign. NaN and infinities as in
// FloatText.
std::string FixedText(double value, int decimals);

namespace math {
using engine::DoubleText;
using engine::FixedText;
using engine::FloatText;
}  // namespace math

}  // namespace engine
