// Fitting texts into their rectangles with "...", alignment by measured width and the measured
// width. Headless metrics: a character advances half the font size, a line is 1.2 sizes high.

#include <gtest/gtest.h>

#include <string>

#include "baselib/kits/TextKit.h"
#include "engine/render/Font.h"
#include "engine/ui/TextAnchor.h"
#include "tests/baselib/support/UiFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using namespace baselibtest;
using engine::LogLevel;
using engine::Vector2;

// The no-break space. EllipsisText swaps ordinary spaces for it, so the expected texts below have
// to contain it wherever the input had a space.
const std::string N = "\u00A0";

// Size 20: ten pixels a character, 24 a line.
class TextFitTest : public UiKitTest {
 protected:
  // Members are initialised after the base class, so MakeText can rely on a fully constructed
  // UiKitTest. In this rectangle ten characters fit on a line and one line fits in the height.
  engine::Ref<ui::Text> label = MakeText("Label", {100, 30}, 20);
};

TEST_F(TextFitTest, EllipsisCutsToTheVisibleCharacters) {
  // When a text is too long, one visible character is given up and the dots are appended. Eleven
  // letters in a line of ten leave nine plus "...". A height of 50 holds two lines of 24, so
  // twenty letters are visible and nineteen remain. A box lower than one line shows nothing, which
  // leaves only the dots.
  struct {
    const char* name;
    std::string value;
    Vector2 extents;
    std::string expected;
  } cases[] = {
      {"Fits", "ab cd", {100, 30}, "ab" + N + "cd"},
      {"FillsTheLineExactly", "abcdefghij", {100, 30}, "abcdefghij"},
      {"OneCharacterTooMany", "abcdefghijk", {100, 30}, "abcdefghi..."},
      {"SpacesDoNotBreak", "hello world again", {100, 30}, "hello" + N + "wor..."},
      {"TwoLines", "abcdefghijklmnopqrstuvwxyz", {100, 50}, "abcdefghijklmnopqrs..."},
      {"WideCharactersCountOnce", "一二三四五六七八九十十一", {100, 30}, "一二三四五六七八九..."},
      {"NoLineFits", "abc", {100, 10}, "..."},         // none visible
      {"ZeroBox", "abc", {0, 0}, "..."},
      {"Empty", "", {100, 30}, ""},
      {"NewLineEndsTheFirstLine", "ab\ncd", {100, 30}, "ab..."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextKit::EllipsisText(label, c.value, c.extents, 0), c.expected) << c.name;
  EXPECT_EQ(TextKit::EllipsisText(label, "abcdefghijk", {100, 30}, 7), "abcdefghi...") << "offsetLength is unused";
}

TEST_F(TextFitTest, EllipsisResultFitsEveryWidth) {
  const std::string value(40, 'x');
  // The step of 7 mostly produces widths that are not a multiple of the ten-pixel advance, so
  // partly fitting characters are covered too.
  for (int width = 10; width <= 500; width += 7) {
    const std::string cut = TextKit::EllipsisText(label, value, {static_cast<float>(width), 30}, 0);
    // Integer division drops a character that fits only in part: width 17 gives 1. Starting the
    // loop at 10 keeps perLine at 1 or more, so the unsigned perLine - 1 below cannot wrap around.
    const std::size_t perLine = static_cast<std::size_t>(width / 10);
    if (perLine >= value.size()) {
      EXPECT_EQ(cut, value) << width;
    } else {
      EXPECT_EQ(cut, std::string(perLine - 1, 'x') + "...") << width;
    }
  }
}

TEST_F(TextFitTest, EllipsisUsesTheComponentsSettingsAndRectangle) {
  // The component's own rectangle: 100 x 30.
  EXPECT_EQ(TextKit::EllipsisText(label, "abcdefghijk", 0), "abcdefghi...");
  // Twice the width holds twenty characters, so the same eleven now fit. The overload without
  // extents has to read the rectangle on each call for this to work.
  label->GetRectTransform()->SetSizeDelta({200, 30});
  EXPECT_EQ(TextKit::EllipsisText(label, "abcdefghijk", 0), "abcdefghijk");

  // A larger font fits fewer characters; an overflowing text never cuts.
  label->fontSize = 40;
  EXPECT_EQ(TextKit::EllipsisText(label, "abcdefghijk", {100, 50}, 0), "abcd...");
  label->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  EXPECT_EQ(TextKit::EllipsisText(label, "abcdefghijk", {100, 50}, 0), "abcdefghijk");
  // A vertical overflow setting is replaced by truncation.
  label->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
  label->verticalOverflow = ui::VerticalWrapMode::Overflow;
  EXPECT_EQ(TextKit::EllipsisText(label, "abcdefghijk", {100, 50}, 0), "abcd...");
}

TEST_F(TextFitTest, EllipsisOfBadInputLogsAndKeepsTheText) {
  // Without a component nothing can be measured, so the text is not shortened, but its spaces are
  // still replaced. Both overloads behave this way.
  EXPECT_EQ(TextKit::EllipsisText({}, "a b", {100, 30}, 0), "a" + N + "b");
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "no text component"));
  EXPECT_EQ(TextKit::EllipsisText({}, "a b", 0), "a" + N + "b");
  // Emptying the log makes sure that the next check sees only what the call with the bad byte
  // writes.
  engine.Logs().Clear();
  // The byte C3 opens a two-byte sequence and a space cannot continue it. The text comes back
  // whole although a box of 10 x 10 is lower than one line.
  EXPECT_EQ(TextKit::EllipsisText(label, "bad \xC3 text", {10, 10}, 0), "bad" + N + "\xC3" + N + "text");
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "not UTF-8"));
}

TEST_F(TextFitTest, CalculateLengthOfTextSumsTheFontsAdvances) {
  engine::Font font("Main");
  // The label refers to a font that lives on the stack of this test, so the font must stay in
  // scope for as long as the label is measured with it.
  label->font = engine::Ref<engine::Font>(&font);
  // The length is the sum of rounded advances, not the rounded sum: three characters at size 15
  // give 3 x 8 = 24, not 22.5. Chinese characters advance as far as Latin ones here, in contrast
  // to the double width used by StringKit.
  struct {
    const char* name;
    int fontSize;
    std::string text;
    int length;
  } cases[] = {
      {"Ascii", 20, "abcde", 50},
      {"Wide", 20, "中文", 20},
      {"RoundedAdvance", 15, "abc", 24},  // 7.5 rounds to 8 per character
      {"Empty", 20, "", 0},
      {"NoSize", 0, "abc", 0},
  };
  for (const auto& c : cases) {
    label->fontSize = c.fontSize;
    // Taking the count before the call isolates the requests of this one row. Exactly one is
    // expected even for an empty text or a font size of zero.
    const int requests = font.RequestCount();
    EXPECT_EQ(TextKit::CalculateLengthOfText(c.text, label), c.length) << c.name;
    EXPECT_EQ(font.RequestCount(), requests + 1) << c.name << ": characters prepared first";
  }
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);

  // With the font removed the measurement falls back to the layout metrics. It gives the same 24
  // as the row with size 15, and the missing font is reported as an error.
  label->font = {};
  label->fontSize = 15;
  EXPECT_EQ(TextKit::CalculateLengthOfText("abc", label), 24) << "layout metrics without a font";
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "has no font"));
  EXPECT_EQ(TextKit::CalculateLengthOfText("abc", {}), 0);
}

TEST_F(TextFitTest, AutoAdjustAlignmentCentresWhatFits) {
  engine::Font font("Main");
  label->font = engine::Ref<engine::Font>(&font);
  // UpperRight is not an expected result of any row, so the first row already proves that the
  // alignment is written.
  label->alignment = ui::TextAnchor::UpperRight;
  // A text as wide as the rectangle still counts as fitting and is centred: ten characters make
  // exactly 100 pixels. The rows share one label, so BackToCentre also shows that a label once set
  // to the left returns to the centre.
  struct {
    const char* name;
    float width;
    std::string text;
    ui::TextAnchor alignment;
  } cases[] = {
      {"Narrower", 100, "abcd", ui::TextAnchor::MiddleCenter},
      {"Exact", 100, "abcdefghij", ui::TextAnchor::MiddleCenter},
      {"Wider", 100, "abcdefghijk", ui::TextAnchor::MiddleLeft},
      {"BackToCentre", 200, "abcdefghijk", ui::TextAnchor::MiddleCenter},
      {"Empty", 0, "", ui::TextAnchor::MiddleCenter},
  };
  for (const auto& c : cases) {
    // The width must be set before the call, because the text is compared with the label's own
    // rectangle.
    label->GetRectTransform()->SetSizeDelta({c.width, 30});
    TextKit::AutoAdjustAlignment(c.text, label);
    EXPECT_EQ(label->alignment, c.alignment) << c.name;
    EXPECT_EQ(label->text, c.text) << c.name;
  }
  TextKit::AutoAdjustAlignment("x", {});
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "no text component"));
}

}  // namespace
}  // namespace Com::Qarn::AppBase
