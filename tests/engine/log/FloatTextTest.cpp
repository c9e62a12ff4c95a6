/*
 * Checks how floats and doubles become text: the shortest form that reads back to the same value,
 * a form with a fixed number of decimals, and the exact decimal expansion. Tables pin the layout,
 * a pseudo-random sweep over float bit patterns proves round trip and shortness, and the last test
 * looks at the digit strings and their rounding directly.
 */
#include "engine/log/FloatText.h"

#include "engine/log/DecimalDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {
namespace {

struct TextCase {
  const char* name;
  float value;
  const char* text;
  // Found by argument-dependent lookup, so a failing case is printed by its name and not as raw
  // bytes.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class FloatTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(FloatTextCases, Writes) { EXPECT_EQ(FloatText(GetParam().value), GetParam().text); }

// The cases fix where the layout switches: 0.0001 and 1e14 are written plainly, 1e-05 and 1e15
// with an exponent that has a sign and at least two digits. 123456789.0f is stored as 123456792;
// the eight digits 12345679 are enough to identify it, and a zero fills the last place, giving
// 123456790.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextCases,
    ::testing::Values(TextCase{"fraction", 12.5f, "12.5"}, TextCase{"whole", 2.0f, "2"},
                      TextCase{"zero", 0.0f, "0"}, TextCase{"negative_zero", -0.0f, "-0"},
                      TextCase{"tenth_is_short", 0.1f, "0.1"}, TextCase{"third", 1.0f / 3.0f, "0.33333334"},
                      TextCase{"negative", -7.25f, "-7.25"}, TextCase{"large_whole", 123456789.0f, "123456790"},
                      TextCase{"smallest_plain", 1e-4f, "0.0001"}, TextCase{"small_plain", 0.00012345f, "0.00012345"},
                      TextCase{"exponent_below", 1e-05f, "1E-05"}, TextCase{"exponent_below_digits", 1.5e-7f, "1.5E-07"},
                      TextCase{"negative_exponent_below", -2.5e-6f, "-2.5E-06"},
                      TextCase{"largest_plain", 1e14f, "100000000000000"}, TextCase{"exponent_above", 1e15f, "1E+15"},
                      TextCase{"max", std::numeric_limits<float>::max(), "3.4028235E+38"},
                      TextCase{"denormal", std::numeric_limits<float>::denorm_min(), "1E-45"},
                      TextCase{"nan", std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      TextCase{"infinity", std::numeric_limits<float>::infinity(), "Infinity"},
                      TextCase{"minus_infinity", -std::numeric_limits<float>::infinity(), "-Infinity"}),
    [](const auto& p) { return std::string(p.param.name); });

// Count of significant digits in a FloatText result.
int SignificantDigits(const std::string& text) {
  // Without an 'E', find returns npos and substr keeps the whole text. For "1.5E-07" the mantissa
  // is "1.5", so the count is 2.
  std::string mantissa = text.substr(0, text.find('E'));
  std::string digits;
  for (char c : mantissa)
    if (c >= '0' && c <= '9') digits.push_back(c);
  // Leading zeros only place the point: "0.00012345" has 5 significant digits.
  const auto first = digits.find_first_not_of('0');
  // A text made of zeros alone counts as one digit.
  if (first == std::string::npos) return 1;
  digits = digits.substr(first);
  // Trailing zeros of a whole number are not significant.
  if (mantissa.find('.') == std::string::npos) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  }
  return static_cast<int>(digits.size());
}

TEST(FloatTextTest, ShortestTextReadsBackToTheSameFloat) {
  // A fixed seed with wrapping unsigned arithmetic gives the same sequence in every run, so a
  // failure can be repeated.
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    // Reading the state as raw bits spreads the values over the exponent range and both signs; the
    // patterns that are NaN or infinity are skipped.
    const auto value = std::bit_cast<float>(state);
    if (!std::isfinite(value)) continue;
    const std::string text = FloatText(value);
    ASSERT_EQ(text.find(','), std::string::npos);
    ASSERT_FALSE(text.ends_with(".0")) << text;
    const float back = std::strtof(text.c_str(), nullptr);
    // Comparing bits and not floats also tells -0 from 0, which compare equal as floats.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    // No text with one digit fewer reads back to the value.
    const int digits = SignificantDigits(text);
    if (digits > 1) {
      char shorter[64];
      // %e writes one digit before the point, so a precision of digits - 2 gives one significant
      // digit fewer. 12.5 has 3, so precision 1 is tried. A one-digit text is left out above, as
      // its precision would be negative.
      std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, static_cast<double>(value));
      ASSERT_NE(std::strtof(shorter, nullptr), value) << text << " could be " << shorter;
    }
  }
}

TEST(FloatTextTest, DoubleTextFollowsTheSameLayout) {
  EXPECT_EQ(DoubleText(0.1), "0.1");
  EXPECT_EQ(DoubleText(1e-5), "1E-05");
  EXPECT_EQ(DoubleText(123456789012.5), "123456789012.5");
  EXPECT_EQ(DoubleText(1e21), "1E+21");
  // Widening keeps the float's stored value, which is not the double nearest to 0.1, so 17 digits
  // are needed.
  EXPECT_EQ(DoubleText(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(FloatTextTest, FixedTextRoundsTheExactValueHalfAwayFromZero) {
  // Only values stored exactly halfway are ties: 0.125 gives 0.13, while 1.005 lies just below its
  // tie and gives 1.00. A carry may add an integer digit (99.96 to 100.0), a negative value that
  // rounds to zero loses its sign, and -1 decimals gives a whole number.
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},    {-0.125, 2, "-0.13"}, {2.5, 0, "3"},          {-2.5, 0, "-3"},
      {1.005, 2, "1.00"},    // 1.005 is stored just below
      {static_cast<double>(2.675f), 2, "2.67"},  // so is 2.675f
      {9.995, 2, "9.99"},    {9.9951, 2, "10.00"},  {99.96, 1, "100.0"},     {0.04, 1, "0.0"},
      {-0.04, 1, "0.0"},     {12.0, 3, "12.000"},   {123456789.0, 0, "123456789"},
      {1e-10, 2, "0.00"},    {-3.0, -1, "-3"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"}, {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
}

TEST(DecimalDigitsTest, ExpansionIsExact) {
  const DecimalDigits tenth = DecimalDigits::Exact(0.1f);
  // A zero integer part is an empty string, not "0".
  EXPECT_EQ(tenth.integer, "");
  EXPECT_EQ(tenth.fraction, "100000001490116119384765625");
  const DecimalDigits big = DecimalDigits::Exact(-1234567.5);
  EXPECT_TRUE(big.negative);
  EXPECT_EQ(big.integer, "1234567");
  EXPECT_EQ(big.fraction, "5");
  const DecimalDigits tiny = DecimalDigits::Exact(std::numeric_limits<double>::denorm_min());
  // The smallest denormal is 2 to the power -1074, which takes exactly 1074 decimals; the leading
  // zeros are part of the fraction.
  EXPECT_EQ(tiny.fraction.size(), 1074u);
  EXPECT_TRUE(tiny.fraction.ends_with("625"));
  EXPECT_EQ(DecimalDigits::Exact(1e300).integer.size(), 301u);
  EXPECT_TRUE(DecimalDigits::Exact(0.0).IsZero());
  DecimalDigits carry = DecimalDigits::Exact(999.9996);
  // Rounds in place: 999.9996 at three decimals carries through the nines into a fourth integer
  // digit, and the fraction is left empty instead of holding zeros.
  carry.RoundTo(3);
  EXPECT_EQ(carry.integer, "1000");
  EXPECT_EQ(carry.fraction, "");
}

}  // namespace
}  // namespace engine
