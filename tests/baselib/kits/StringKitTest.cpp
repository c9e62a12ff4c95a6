/*
 * Runs the string helpers against fixed tables of input and expected text. Most cases share one
 * parameterised test: a TextCase carries a closure that produces the text, the test body calls it
 * and compares the result, and the instantiations below feed in number, digest, width and emoji
 * cases. The two plain tests at the end cover the helpers that do not fit that shape, because one
 * returns a number and the other edits its argument in place. The cases share no state, so they
 * can run in any order.
 */
#include "baselib/kits/StringKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace Com::Qarn::AppBase {
namespace {

// One row of a table. Because make is a closure, the helper runs inside the test body and not
// while the table is being built, so a failure is reported under the name of its row.
struct TextCase {
  const char* name;
  std::function<std::string()> make;
  std::string expected;
};
// gtest finds this overload by argument-dependent lookup and uses it to print a parameter. Without
// it the struct would appear as a dump of its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class StringKitTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(StringKitTexts, GiveTheExpectedText) { EXPECT_EQ(GetParam().make(), GetParam().expected); }

// The smallest value has no positive counterpart in 64 bits: its magnitude is one more than
// kMax64. The cases that use it check that a negative number is formatted without plainly negating
// it.
constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();

// The short form starts at 10000 and keeps three leading digits, cut and not rounded: 12345 gives
// 12.3k, 99999 gives 99.9k and 123456 gives 123k. Zero decimals are dropped, so 10090 becomes 10k.
// M is the largest unit, so above it the remaining digits turn into zeros: 1234567890 gives 1230M.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StringKitTexts,
    ::testing::Values(
        TextCase{"GroupsOfThree", [] { return StringKit::NumberStr(1234567); }, "1,234,567"},
        TextCase{"NoGroupBelowThousand", [] { return StringKit::NumberStr(999); }, "999"},
        TextCase{"NegativeGroups", [] { return StringKit::NumberStr(-1234); }, "-1,234"},
        TextCase{"SmallestGroups", [] { return StringKit::NumberStr(kMin64); }, "-9,223,372,036,854,775,808"},
        TextCase{"ZeroIsDashes", [] { return StringKit::NumberHandleZero(0); }, "--"},
        TextCase{"PositivePlain", [] { return StringKit::NumberHandleZero(12345); }, "12345"},
        TextCase{"NegativeFormatIsDashes", [] { return StringKit::NumberHandleZeroFormat(-5); }, "--"},
        TextCase{"PositiveFormatGroups", [] { return StringKit::NumberHandleZeroFormat(12345); }, "12,345"},
        TextCase{"ShortZero", [] { return StringKit::NumberFormat(0); }, "0"},
        TextCase{"ShortBelowTenThousand", [] { return StringKit::NumberFormat(9999); }, "9999"},
        TextCase{"ShortTenThousand", [] { return StringKit::NumberFormat(10000); }, "10k"},
        TextCase{"ShortCutsWithoutRounding", [] { return StringKit::NumberFormat(12345); }, "12.3k"},
        TextCase{"ShortNegative", [] { return StringKit::NumberFormat(-12345); }, "-12.3k"},
        TextCase{"ShortNinetyNine", [] { return StringKit::NumberFormat(99999); }, "99.9k"},
        TextCase{"ShortDropsZeroDecimals", [] { return StringKit::NumberFormat(10090); }, "10k"},
        TextCase{"ShortHundredK", [] { return StringKit::NumberFormat(123456); }, "123k"},
        TextCase{"ShortMillions", [] { return StringKit::NumberFormat(1234567); }, "1.23M"},
        TextCase{"ShortTensOfMillions", [] { return StringKit::NumberFormat(12345678); }, "12.3M"},
        TextCase{"ShortHundredsOfMillions", [] { return StringKit::NumberFormat(123456789); }, "123M"},
        TextCase{"ShortBillions", [] { return StringKit::NumberFormat(1234567890); }, "1230M"},
        TextCase{"ShortLargest", [] { return StringKit::NumberFormat(kMax64); }, "9220000000000M"},
        TextCase{"ShortSmallestEnds", [] { return StringKit::NumberFormat(kMin64); }, "-9220000000000M"}),
    [](const auto& p) { return std::string(p.param.name); });

// The digest is taken over the UTF-8 bytes and written as 32 lower-case hex digits. The non-ASCII
// rows therefore depend on this source being compiled with UTF-8 string literals.
INSTANTIATE_TEST_SUITE_P(
    Md5, StringKitTexts,
    ::testing::Values(
        TextCase{"Empty", [] { return StringKit::Md5Sum(""); }, "d41d8cd98f00b204e9800998ecf8427e"},
        TextCase{"Abc", [] { return StringKit::Md5Sum("abc"); }, "900150983cd24fb0d6963f7d28e17f72"},
        TextCase{"OneCjkCharacter", [] { return StringKit::Md5Sum("中"); }, "aed1dfbc31703955e64806b799b67645"},
        TextCase{"Sentence", [] { return StringKit::Md5Sum("The quick brown fox jumps over the lazy dog"); },
                 "9e107d9d372bb6826bd81d3542a419d6"},
        TextCase{"Utf8Address", [] { return StringKit::Md5Sum("https://cdn.example.com/img/头像.png"); },
                 "65f0955fde7def7d7302f376c45e113f"}),
    [](const auto& p) { return std::string(p.param.name); });

// ASCII letters take one column, Chinese characters and the question mark two. While cutting, an
// emoji takes four: "ab😀cdefg" at width 7 keeps 2 + 4 + 1 columns, and at width 5 the emoji is
// dropped whole. The last row differs because StrLength gives "ab😀" a width of only 4, so the text
// already fits and comes back uncut.
INSTANTIATE_TEST_SUITE_P(
    Widths, StringKitTexts,
    ::testing::Values(
        TextCase{"CutBeforeWideCharacter", [] { return StringKit::RetainSpecifyLengthStr("abc中", 4); }, "abc"},
        TextCase{"FitsWhole", [] { return StringKit::RetainSpecifyLengthStr("abc中", 5); }, "abc中"},
        TextCase{"WideCharacters", [] { return StringKit::RetainSpecifyLengthStr("中文字", 4); }, "中文"},
        TextCase{"QuestionMarkCountsTwo", [] { return StringKit::RetainSpecifyLengthStr("a?b", 2); }, "a"},
        TextCase{"PairNeverSplit", [] { return StringKit::RetainSpecifyLengthStr("ab😀cd", 5); }, "ab"},
        TextCase{"PairFitsWhole", [] { return StringKit::RetainSpecifyLengthStr("ab😀cdefg", 7); }, "ab😀c"},
        TextCase{"WidthZero", [] { return StringKit::RetainSpecifyLengthStr("abc", 0); }, ""},
        TextCase{"PairShortByStrLengthStaysWhole", [] { return StringKit::RetainSpecifyLengthStr("ab😀", 4); },
                 "ab😀"}),
    [](const auto& p) { return std::string(p.param.name); });

// The RangeEnds row pins both borders of the removed block: U+2702 and U+27B0 go, while their
// outer neighbours U+2701 and U+27B1 stay. Characters beyond the basic plane are removed as well,
// and Chinese text is kept.
INSTANTIATE_TEST_SUITE_P(
    Emoji, StringKitTexts,
    ::testing::Values(
        TextCase{"OutsideBasicPlane", [] { return StringKit::RemoveEmoji("a😀b🎉"); }, "ab"},
        TextCase{"CheckMark", [] { return StringKit::RemoveEmoji("ok✅"); }, "ok"},
        TextCase{"RangeEnds", [] { return StringKit::RemoveEmoji("✁✂➰➱"); }, "✁➱"},
        TextCase{"PlainTextKept", [] { return StringKit::RemoveEmoji("中文 text"); }, "中文 text"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StringKit, StrLengthCountsWideCharactersAndQuestionMarksTwice) {
  // Anything outside ASCII counts two, including a narrow letter such as é and a byte that is not
  // valid UTF-8. An emoji also counts two here, unlike the four columns it takes when a text is
  // cut.
  struct {
    const char* text;
    int width;
  } cases[] = {{"", 0}, {"abc中", 5}, {"a?b", 4}, {"é", 2}, {"😀", 2}, {"\xFF", 2}};
  for (const auto& c : cases) EXPECT_EQ(StringKit::StrLength(c.text), c.width) << c.text;
}

// The helper shortens the string in place and returns a reference to that same string. A character
// goes with all its bytes, four for the emoji; a stray continuation byte is removed alone, and an
// empty string stays empty.
TEST(StringKit, RemoveLastTakesOneWholeCharacter) {
  struct {
    std::string text, expected;
  } cases[] = {{"abc", "ab"}, {"a中", "a"}, {"x😀", "x"}, {"", ""}, {"a\x80", "a"}};
  for (auto& c : cases) {
    // Working on a copy keeps c.text intact for the failure message.
    std::string builder = c.text;
    EXPECT_EQ(&StringKit::RemoveLast(builder), &builder);
    EXPECT_EQ(builder, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace Com::Qarn::AppBase
