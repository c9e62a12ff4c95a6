/*
 * Pins the decimal number that fixed-point values convert through: parsing, printing, equality and
 * the way from and to binary fractions. A number keeps its sign, its digits as an integer below
 * 2^128, and a scale of up to 38 decimal places. A binary fraction is raw / 2^bits; turning it
 * into a decimal rounds to nearest when the digits do not fit, while the way back cuts toward
 * zero.
 */
#include "fixedpoint/Decimal.h"

#include <gtest/gtest.h>

namespace {

using Drayfen::Math::FixedPoint::Decimal;

TEST(Decimal, ParseKeepsDigitsAndScale) {
  struct Case {
    const char* text;
    const char* printed;
    int scale;
    bool negative;
  };
  // Trailing zeros count toward the scale, so "+12.50" has scale 2 and prints them again. The last
  // two rows are the limits: 2^128 - 1 and 38 places.
  const Case cases[] = {
      {"0", "0", 0, false},
      {"-0.00", "0.00", 2, false},  // no negative zero
      {"+12.50", "12.50", 2, false},
      {"-0.5", "-0.5", 1, true},
      {".25", "0.25", 2, false},
      {"7.", "7", 0, false},
      {"0.3183098861837906715377675267", "0.3183098861837906715377675267", 28, false},
      {"340282366920938463463374607431768211455", "340282366920938463463374607431768211455", 0, false},
      {"0.00000000000000000000000000000000000001", "0.00000000000000000000000000000000000001", 38, false},
  };
  for (const Case& c : cases) {
    const Decimal d = Decimal::Parse(c.text);
    EXPECT_EQ(d.ToString(), c.printed) << c.text;
    EXPECT_EQ(d.Scale(), c.scale) << c.text;
    EXPECT_EQ(d.IsNegative(), c.negative) << c.text;
  }
}

TEST(Decimal, ParseRejectsMalformedTextAndTooManyDigits) {
  // Text of the wrong form and a well-formed number that does not fit throw different types, so a
  // caller can tell them apart.
  for (const char* text : {"", "-", ".", "1.2.3", "1e5", " 1", "1,5", "--1", "0x10"})
    EXPECT_THROW(Decimal::Parse(text), std::invalid_argument) << '"' << text << '"';
  for (const char* text : {"340282366920938463463374607431768211456",  // 2^128
                           "0.000000000000000000000000000000000000001"})  // 39 places
    EXPECT_THROW(Decimal::Parse(text), std::overflow_error) << text;
}

TEST(Decimal, EqualityIsNumeric) {
  // Equal although the stored digits differ: 150 with scale 2 against 15 with scale 1.
  EXPECT_EQ(Decimal::Parse("1.50"), Decimal::Parse("1.5"));
  EXPECT_EQ(Decimal::Parse("-3.000"), Decimal(-3));
  EXPECT_EQ(Decimal::Parse("0.0"), Decimal(0));
  EXPECT_FALSE(Decimal::Parse("1.5") == Decimal::Parse("-1.5"));
  EXPECT_FALSE(Decimal::Parse("1.05") == Decimal::Parse("1.5"));
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal.
  EXPECT_EQ(Decimal(-9223372036854775807 - 1).ToString(), "-9223372036854775808");
}

TEST(Decimal, BinaryFractionsAreExactUntilTheCoefficientIsFull) {
  struct Case {
    std::int64_t raw;
    int bits;
    const char* printed;
  };
  const Case cases[] = {
      {1, 32, "0.00000000023283064365386962890625"},
      {3, 1, "1.5"},
      {-3, 2, "-0.75"},
      {12345, 0, "12345"},
      {0, 32, "0"},
      // 2^63 - 1 over 2^32 has 42 digits: rounded to 39, the dropped "375" rounds down.
      {0x7FFFFFFFFFFFFFFF, 32, "2147483647.99999999976716935634613037109"},
      // 2^62 + 1 over 2^32: the dropped digits "625" round up.
      {0x4000000000000001, 32, "1073741824.00000000023283064365386962891"},
      // A large value with a short fraction stays exact.
      {0x7FFFFFFF80000000, 32, "2147483647.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decimal::FromBinaryFraction(c.raw, c.bits).ToString(), c.printed) << c.raw;
}

TEST(Decimal, ToBinaryFractionTruncatesTowardZero) {
  struct Case {
    const char* text;
    int bits;
    std::int64_t raw;
  };
  // 0.1 x 2^32 is 429496729.6 and is cut to 429496729; 1.74 x 2 is 3.48 and gives 3. Negative
  // values mirror this.
  const Case cases[] = {
      {"1.5", 1, 3},      {"1.74", 1, 3},     {"-1.74", 1, -3},        {"0.1", 32, 429496729},
      {"-0.1", 32, -429496729}, {"5", 0, 5},  {"9223372036854775807", 0, 9223372036854775807},
      {"-9223372036854775808", 0, -9223372036854775807 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Decimal::Parse(c.text).ToBinaryFraction(c.bits), c.raw) << c.text;
  EXPECT_THROW(Decimal::Parse("9223372036854775808").ToBinaryFraction(0), std::overflow_error);
  // 2^31 x 2^32 is 2^63, one more than the largest 64-bit raw.
  EXPECT_THROW(Decimal::Parse("2147483648").ToBinaryFraction(32), std::overflow_error);
  // The value would fit, but 33 fraction bits are refused as an argument, whatever the number.
  EXPECT_THROW(Decimal(1).ToBinaryFraction(33), std::invalid_argument);
}

}  // namespace
