// Headless text metrics: advances, wrapping at spaces (not at no-break spaces), truncation and
// the visible character count, and the label's preferred sizes.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

// Checks text layout by numbers alone, without drawing. A table of cases goes through one
// parameterised test that fills the generation settings, populates a generator and compares line
// and character counts. Separate tests cover rejected input, the glyph advance that the widths are
// built on, and a label that turns the same metrics into preferred sizes. The expected values rest
// on an advance of half the font size and, at size 20, a line height of 24 px, so a change to
// either moves nearly all of them.
struct LayoutCase {
  const char* name;
  const char* text;
  Vector2 extents;
  ui::HorizontalWrapMode wrap;
  ui::VerticalWrapMode vertical;
  // Lines dropped by vertical truncation are not counted, so this can be 0 for text that is not
  // empty.
  int lines;                // laid out (kept) lines
  // Includes the space or newline that ends a kept line, so it can exceed the sum of the line
  // lengths: "ab\n" counts 3 although its line has length 2.
  std::size_t visible;      // visible characters
  // Leaves out the space or newline at which the line broke. With no kept lines it is not
  // compared.
  std::size_t firstLength;  // characters drawn on the first line
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class TextGeneratorTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextGeneratorTest, LaysOutLinesAndCountsVisibleCharacters) {
  const LayoutCase& c = GetParam();
  ui::TextGenerationSettings s;
  s.fontSize = 20;  // 10 px per character, 24 px per line
  s.generationExtents = c.extents;
  s.horizontalOverflow = c.wrap;
  s.verticalOverflow = c.vertical;
  ui::TextGenerator generator;
  // A failed Populate ends the test here, as the counts below would say nothing about the case.
  ASSERT_TRUE(generator.Populate(c.text, s));
  EXPECT_EQ(generator.LineCount(), c.lines);
  EXPECT_EQ(generator.CharacterCountVisible(), c.visible);
  // With no kept lines there is no element 0 to read.
  if (c.lines > 0) {
    EXPECT_EQ(generator.Lines()[0].length, c.firstLength);
  }
}

constexpr auto Wrap = ui::HorizontalWrapMode::Wrap;
constexpr auto Overflow = ui::HorizontalWrapMode::Overflow;
constexpr auto Truncate = ui::VerticalWrapMode::Truncate;
// Both wrap enums have an Overflow value, so the vertical one needs a short name of its own.
constexpr auto Spill = ui::VerticalWrapMode::Overflow;

// Extents divide by 10 px across and 24 px down. For "aaa bbb ccc" in 40 x 50, four characters fit
// a line and two lines fit the height (48 px), so "ccc" is dropped and 4 + 4 = 8 characters stay
// visible, spaces included. "hello big world" at 100 px could hold ten characters but breaks after
// "big", giving a first line of 9. A run without a breaking space is cut where the width ends: ten
// letters at 40 px become 4 + 4 + 2. The last argument names each test after its case, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, TextGeneratorTest,
                         ::testing::Values(LayoutCase{.name = "Fits",
                                                      .text = "hello world",
                                                      .extents = {200, 100},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 1,
                                                      .visible = 11,
                                                      .firstLength = 11},
                                           LayoutCase{.name = "WrapsAtTheLastSpace",
                                                      .text = "hello big world",
                                                      .extents = {100, 100},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 2,
                                                      .visible = 15,
                                                      .firstLength = 9},
                                           LayoutCase{.name = "TruncatedLinesAreNotVisible",
                                                      .text = "aaa bbb ccc",
                                                      .extents = {40, 50},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 2,
                                                      .visible = 8,
                                                      .firstLength = 3},
                                           LayoutCase{.name = "NoBreakSpaceKeepsWordsTogether",
                                                      .text = "aaa\u00a0bbb cc",
                                                      .extents = {40, 24},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 1,
                                                      .visible = 4,
                                                      .firstLength = 4},
                                           LayoutCase{.name = "LongWordIsCut",
                                                      .text = "abcdefghij",
                                                      .extents = {40, 100},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 3,
                                                      .visible = 10,
                                                      .firstLength = 4},
                                           LayoutCase{.name = "NewLineBreaks",
                                                      .text = "ab\ncd",
                                                      .extents = {1000, 24},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 1,
                                                      .visible = 3,
                                                      .firstLength = 2},
                                           LayoutCase{.name = "HorizontalOverflowNeverWraps",
                                                      .text = "hello world",
                                                      .extents = {20, 24},
                                                      .wrap = Overflow,
                                                      .vertical = Truncate,
                                                      .lines = 1,
                                                      .visible = 11,
                                                      .firstLength = 11},
                                           LayoutCase{.name = "VerticalOverflowKeepsEveryLine",
                                                      .text = "aaa bbb ccc",
                                                      .extents = {40, 10},
                                                      .wrap = Wrap,
                                                      .vertical = Spill,
                                                      .lines = 3,
                                                      .visible = 11,
                                                      .firstLength = 3},
                                           LayoutCase{.name = "BoxLowerThanALineShowsNothing",
                                                      .text = "abc",
                                                      .extents = {100, 20},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 0,
                                                      .visible = 0,
                                                      .firstLength = 0},
                                           LayoutCase{.name = "CodePointsNotBytes",
                                                      .text = "\u4f60\u597d\u4e16\u754c",
                                                      .extents = {20, 100},
                                                      .wrap = Wrap,
                                                      .vertical = Truncate,
                                                      .lines = 2,
                                                      .visible = 4,
                                                      .firstLength = 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TextGeneratorErrors, InvalidTextOrSizeLaysOutNothing) {
  ui::TextGenerator generator;
  ui::TextGenerationSettings s;
  s.generationExtents = {100, 100};
  // 0xC3 opens a two-byte UTF-8 sequence, and the string ends before its second byte.
  EXPECT_FALSE(generator.Populate("bad \xC3", s));
  // 0xC0 0x80 spells U+0000 in two bytes where one is enough, a form UTF-8 forbids.
  EXPECT_FALSE(generator.Populate("overlong \xC0\x80", s));
  EXPECT_EQ(generator.CharacterCountVisible(), 0u);
  // Set after the text checks, so that those fail because of their bytes and this one because of
  // the size; the text here is valid.
  s.fontSize = 0;
  EXPECT_FALSE(generator.Populate("fine", s));
  EXPECT_EQ(generator.LineCount(), 0);
}

TEST(FontMetrics, AdvanceIsHalfTheSize) {
  engine::Font font("Main");
  engine::CharacterInfo info;
  ASSERT_TRUE(font.GetCharacterInfo(U'A', info, 36));
  EXPECT_EQ(info.advance, 18);
  // Half of 25 is 12.5, which is expected as 13. The wide character follows the same rule as the
  // Latin letter, so column counts need no special case for it.
  ASSERT_TRUE(font.GetCharacterInfo(U'\u4f60', info, 25));
  EXPECT_EQ(info.advance, 13);
  EXPECT_FALSE(font.GetCharacterInfo(U'A', info, 0));
  // One request for three characters counts once, and the GetCharacterInfo calls above have added
  // nothing to the count.
  font.RequestCharactersInTexture("abc", 36);
  EXPECT_EQ(font.RequestCount(), 1);
}

// Labels are measured with the engine alone; the canvas, event system and pointers of UiTest play
// no part.
class TextLabelTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
};

// The fields are changed directly and each preferred size is read straight after, without a frame
// step, so the getters must work from the current values.
TEST_F(TextLabelTest, PreferredSizesFollowTheTextAndTheRectangleWidth) {
  ui::RectTransform& r = MakeRect("Label");
  ui::Text& label = r.GetSceneObject().AddComponent<ui::Text>();
  label.fontSize = 20;
  label.text = "\u4f60\u597d world";  // 8 code points
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 80);
  // The 40 px width sets the wrapping, but the 30 px height does not limit the result: three lines
  // give 3 * 24 = 72.
  r.SetSizeDelta({40, 30});  // four per line: "你好" / "worl" / "d"
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 72);
  // Spacing scales every line, the first included: 3 * 12 = 36.
  label.lineSpacing = 0.5f;
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 36);
  // The widest line counts, 11 characters or 110 px, even though the rectangle is still 40 px
  // wide: the preferred width ignores wrapping at spaces.
  label.text = "one\nlonger line";
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 110);
  // Empty text asks for no height at all, not for one blank line.
  label.text.clear();
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 0);
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 0);
  // The extents come from the argument, not from the label's own 40 x 30 rectangle.
  const ui::TextGenerationSettings s = label.GetGenerationSettings({10, 20});
  EXPECT_EQ(s.fontSize, 20);
  ExpectVec(s.generationExtents, {10, 20});
}

}  // namespace
}  // namespace enginetest
