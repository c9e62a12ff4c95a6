/*
 * Checks the composite format strings that Format expands: items of the form
 * {index,alignment:specifier}, doubled braces, and the text each argument type gives. Two tables
 * compare results, one for argument types and one for specifiers; a further test feeds malformed
 * strings and expects FormatError. The last test sends formatted text through the Debug variants
 * into a capturing sink.
 */
#include "engine/log/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

struct FormatCase {
  const char* name;
  // Holds the finished text: Format already runs while the parameter list is built, and the test
  // body only compares.
  std::string actual;
  const char* expected;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, Produces) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// In "{{{0}}} {{}}" each doubled brace gives one literal brace and the single pair left inside is
// the item, so 7 gives "{7} {}". A null C string gives empty text, and numeric specifiers on
// strings or bools are accepted without effect.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FormatCases,
    ::testing::Values(
        FormatCase{"ints", Format("level:{0} coin:{1}", 3, -250), "level:3 coin:-250"},
        FormatCase{"reused_and_reordered", Format("{1}{0}{1}", "a", "b"), "bab"},
        FormatCase{"float_shortest", Format("{0} {1} {2}", 12.5f, 2.0f, 0.1f), "12.5 2 0.1"},
        FormatCase{"float_exponent", Format("{0}", 1e-05f), "1E-05"},
        FormatCase{"double_shortest", Format("{0}", 0.1), "0.1"},
        FormatCase{"bools", Format("{0}/{1}", true, false), "True/False"},
        FormatCase{"strings_and_chars", Format("{0}{1}{2}", std::string("x"), std::string_view("y"), 'z'), "xyz"},
        FormatCase{"null_text_is_empty", Format("[{0}]", static_cast<const char*>(nullptr)), "[]"},
        FormatCase{"utf8_kept", Format("文件 {0} 为空", "关卡"), "文件 关卡 为空"},
        FormatCase{"to_string_types", Format("{0}", Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)"},
        FormatCase{"int64_extremes", Format("{0} {1}", std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::uint64_t>::max()),
                   "-9223372036854775808 18446744073709551615"},
        FormatCase{"escaped_braces", Format("{{{0}}} {{}}", 7), "{7} {}"},
        FormatCase{"no_items", Format("plain text"), "plain text"},
        FormatCase{"specifier_ignored_for_text", Format("{0:00}|{1:f2}", "ab", true), "ab|True"}),
    [](const auto& p) { return std::string(p.param.name); });

// Digit counts after d are a minimum that leaves out the sign: -42 with D5 is -00042. Hex of a
// negative number follows the width of its type, 8 digits for 32 bits and 16 for 64, and the
// letter's case sets the case of the digits. Alignment pads the text after the specifier is
// applied: 7 with {2,3:00} is first 07 and then " 07". A negative alignment pads on the right. An
// optional # digit is dropped when rounding leaves it zero, so 2.96 with 0.# is 3.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, FormatCases,
    ::testing::Values(
        FormatCase{"fixed_one", Format("({0:f1}, {1:f1})", 1.25f, -2.0f), "(1.3, -2.0)"},
        FormatCase{"fixed_exact_value", Format("{0:f2}", 2.675f), "2.67"},  // stored below the tie
        FormatCase{"fixed_default_two", Format("{0:F}", 3), "3.00"},
        FormatCase{"fixed_zero_digits", Format("{0:f0}", 2.5), "3"},
        FormatCase{"fixed_negative_to_zero", Format("{0:f1}", -0.04f), "0.0"},
        FormatCase{"fixed_int", Format("{0:f3}", -12), "-12.000"},
        FormatCase{"fixed_nonfinite", Format("{0:f1} {1:0}", std::numeric_limits<float>::quiet_NaN(),
                                             -std::numeric_limits<double>::infinity()),
                   "NaN -Infinity"},
        FormatCase{"decimal_pad", Format("{0:d3} {1:D5} {2:d}", 7, -42, 123456), "007 -00042 123456"},
        FormatCase{"zero", Format("{0:0}d {1:0}h", 1, 2), "1d 2h"},
        FormatCase{"zero_rounds_float", Format("{0:0} {1:0}", 2.5f, 3.49f), "3 3"},
        FormatCase{"double_zero", Format("{0:00}:{1:00}:{2:00}", 5, 0, 59), "05:00:59"},
        FormatCase{"double_zero_wide", Format("{0:00}", 123), "123"},
        FormatCase{"double_zero_negative", Format("{0:00}", -5), "-05"},
        FormatCase{"optional_digit", Format("{0:0.#} {1:0.#} {2:0.#}", 2.25f, 2.0f, 2.96f), "2.3 2 3"},
        FormatCase{"two_optional_digits", Format("{0:0.##} {1:0.##} {2:0.##}", 12.345, 0.5f, 7), "12.35 0.5 7"},
        FormatCase{"groups", Format("{0:#,0} {1:#,0} {2:#,0}", 1234567, -1000, 999), "1,234,567 -1,000 999"},
        FormatCase{"groups_float_rounds", Format("{0:#,0}", 1234.5), "1,235"},
        FormatCase{"grouped_fixed", Format("{0:n2}", 1234567.891), "1,234,567.89"},
        FormatCase{"hex", Format("0x{0:X}L {1:x4}", std::int64_t{255}, 10), "0xFFL 000a"},
        FormatCase{"hex_negative_by_width", Format("{0:X} {1:X}", std::int32_t{-1}, std::int64_t{-2}),
                   "FFFFFFFF FFFFFFFFFFFFFFFE"},
        FormatCase{"general", Format("{0:G} {1:R}", 0.1f, 5), "0.1 5"},
        FormatCase{"alignment", Format("[{0,5}][{1,-4}][{2,3:00}]", 42, "ab", 7), "[   42][ab  ][ 07]"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FormatTest, MalformedFormatsThrow) {
  // Each string is formatted with the same two arguments, the int 1 and the float 2.5. Index 2 is
  // therefore out of range, and the entries that use index 1 test integer-only specifiers on a
  // float.
  struct Case {
    const char* name;
    const char* format;
  } cases[] = {
      {"unclosed item", "value {0"},
      {"lone close", "value }"},
      {"lone open at end", "value {"},
      {"no index", "{} x"},
      {"letter index", "{a}"},
      {"index beyond arguments", "{0} {2}"},
      {"bad alignment", "{0,x}"},
      {"open inside specifier", "{0:0{}"},
      {"unknown standard specifier", "{0:q}"},
      {"unknown custom chars", "{0:0%}"},
      {"two points", "{0:0.0.0}"},
      {"scaling comma", "{0:0,}"},
      {"decimal on a float", "{1:d2}"},
      {"hex on a float", "{1:X}"},
      {"general with digits", "{0:G5}"},
      {"precision too long", "{0:f100}"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Format(c.format, 1, 2.5f), FormatError) << c.name;
  }
  // Caught by hand because the message is checked too: it must quote the failing item so that the
  // bad format string can be found.
  try {
    Format("{3}", 1);
    FAIL() << "no throw";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("{3}"), std::string::npos);
  }
}

TEST(FormatTest, DebugFormatVariantsLogTheFormattedText) {
  Logger logger;
  auto capture = std::make_shared<CaptureSink>();
  logger.AddSink(capture);
  Logger::SetCurrent(&logger);
  Debug::LogFormat("app log -> no find dialog => {0}", "UIMainDialog");
  Debug::LogWarningFormat("{0} of {1}", 2, 3);
  Debug::LogErrorFormat("hp {0:f1}", 12.25f);
  // Index 1 has no argument here. The exception reaches the caller and nothing is logged, which is
  // why three entries are expected below and not four.
  EXPECT_THROW(Debug::LogFormat("{1}", 0), FormatError);
  // Cleared before the ASSERT, which can leave the test early, so that no pointer to the local
  // logger stays current.
  Logger::SetCurrent(nullptr);
  ASSERT_EQ(capture->Entries().size(), 3u);
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "app log -> no find dialog => UIMainDialog"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "2 of 3"));
  // 12.25 is stored exactly, so this is a true tie and rounds away from zero to 12.3.
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "hp 12.3"));
}

}  // namespace
}  // namespace engine
