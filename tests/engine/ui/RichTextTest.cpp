// The rich-text label: which tags it reads, what stays text, and how the visible characters
// measure.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/test/TestEngine.h"
#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

struct TagCase {
  const char* name;
  std::string text;
  std::string visible;
  // Each character is half its font size wide, so one of size 40 adds 20.
  float width;  // preferred width at font size 20 (10 per character of size 20)
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class RichTextTags : public ::testing::TestWithParam<TagCase> {
 protected:
  engine::test::TestEngine engine;
};

// The raw text goes in once, and both answers must come from the same parse: the characters left
// after the tags, and their width at the size each one has.
TEST_P(RichTextTags, LeaveOnlyTheVisibleCharactersToMeasure) {
  ui::RichText& label = MakeRect("Label").GetSceneObject().AddComponent<ui::RichText>();
  label.fontSize = 20;
  label.text = GetParam().text;
  EXPECT_EQ(label.VisibleText(), GetParam().visible);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), GetParam().width);
}

// Percent and signed sizes start from the label's 20: 50% is 10, +20 is 40 and -10 is 10. A
// closing size tag goes back to the size around it, hence 5 + 20 + 10. Refused tags are measured
// in full, such as 16 characters for the bad colour. Both lines of LongestLineCounts are 20 wide,
// so adding them up would give 40.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTags,
    ::testing::Values(TagCase{"Plain", "12", "12", 20},
                      TagCase{"Bold", "<b>99</b>+", "99+", 30},
                      TagCase{"HexColour", "<color=#FF0000>red</color>", "red", 30},
                      TagCase{"QuotedNamedColour", "<color=\"yellow\">ok</color>", "ok", 20},
                      TagCase{"UpperCaseTag", "<B>a</B>", "a", 10},
                      TagCase{"AbsoluteSize", "a<size=40>b</size>c", "abc", 40},
                      TagCase{"PercentSize", "<size=50%>ab</size>", "ab", 10},
                      TagCase{"RelativeSize", "<size=+20>a</size><size=-10>b</size>", "ab", 25},
                      TagCase{"NestedSizesPop", "<size=40><size=10>a</size>b</size>c", "abc", 5 + 20 + 10},
                      TagCase{"UnknownTagStaysText", "<i>x</i>", "<i>x</i>", 80},
                      TagCase{"BadColourStaysText", "<color=#GG0000>x", "<color=#GG0000>x", 160},
                      TagCase{"UnclosedBracketStaysText", "a<b", "a<b", 30},
                      TagCase{"StrayClosingTagsVanish", "</b></size>x", "x", 10},
                      TagCase{"LongestLineCounts", "ab\n<size=40>c</size>", "ab\nc", 20},
                      TagCase{"Cjk", "<b>\u4e2d\u6587</b>", "\u4e2d\u6587", 20}),
    [](const auto& p) { return std::string(p.param.name); });

class RichTextLabelTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine;
};

TEST_F(RichTextLabelTest, StylesRunsWrapsAndRefusesBadText) {
  ui::RectTransform& r = MakeRect("Label");
  ui::RichText& label = r.GetSceneObject().AddComponent<ui::RichText>();
  label.fontSize = 20;
  label.text = "<color=#00FF00>go</color> <b><size=30>on</size></b>";
  const auto runs = label.Runs();
  // The space between the tags is a run of its own, since it has neither the colour before it nor
  // the bold and size after it.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, U"go");
  EXPECT_EQ(runs[0].color, engine::Color::Green());
  EXPECT_EQ(runs[1].text, U" ");
  EXPECT_EQ(runs[1].color, engine::Color::White());
  EXPECT_TRUE(runs[2].bold);
  EXPECT_FLOAT_EQ(runs[2].size, 30);
  EXPECT_EQ(label.VisibleCharacterCount(), 5);

  // "go on" is 10 + 10 + 10 + 15 + 15 = 60 wide; at 40 it wraps after "go".
  r.SetSizeDelta({40, 100});
  // A line is as tall as its largest character asks: 24 for "go" and 36 for "on", 60 together.
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 1.2f * 20 + 1.2f * 30);
  label.enableWordWrapping = false;
  // On a single line the size 30 characters set the height for all, so it is 36.
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 1.2f * 30);

  label.richText = false;
  EXPECT_EQ(label.VisibleText(), label.text) << "tags are text when rich text is off";

  // The last byte opens a two-byte UTF-8 sequence that never ends. The whole text is refused,
  // including the readable part before it, and measures as zero.
  label.text = "bad \xC3";
  EXPECT_TRUE(label.Runs().empty());
  EXPECT_EQ(label.PreferredWidth(), 0);
  EXPECT_EQ(label.PreferredHeight(), 0);
}

}  // namespace
}  // namespace enginetest
