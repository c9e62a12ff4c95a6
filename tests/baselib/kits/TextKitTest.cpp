/*
 * Checks the two ways of making spaces non-breaking: one converts each space in a text, the other
 * leaves complete link tags and the words inside them alone.
 */
#include "baselib/kits/TextKit.h"

#include <gtest/gtest.h>

#include <string>

namespace Com::Qarn::AppBase {
namespace {

const std::string N = "\u00A0";

TEST(TextKit, ReplaceToNBSPMakesEverySpaceNonBreaking) {
  EXPECT_EQ(TextKit::ReplaceToNBSP("a b  c"), "a" + N + "b" + N + N + "c");
  EXPECT_EQ(TextKit::ReplaceToNBSP("中 文\t"), "中" + N + "文\t");
}

TEST(TextKit, ReplaceHrefToNBSPKeepsSpacesInsideLinkTags) {
  // A link is left alone only if it has an ordinary space after "<a", a non-empty address without
  // spaces and a closing tag; otherwise its spaces are converted like the rest. In
  // NonBreakingAfterTagName the input already holds a no-break space after the tag name, and it is
  // turned back into an ordinary one. The match ends at the first closing tag, so later text is
  // converted again.
  struct {
    const char* name;
    std::string text, expected;
  } cases[] = {
      {"OneLink", "see <a href=x>the link</a> now", "see" + N + "<a href=x>the link</a>" + N + "now"},
      {"TwoLinks", "<a href=1>a b</a> <a href=2>c d</a>", "<a href=1>a b</a>" + N + "<a href=2>c d</a>"},
      {"LinkTextOverLines", "<a href=u>a\nb c</a>", "<a href=u>a\nb c</a>"},
      {"NonBreakingAfterTagName", "<a" + N + "href=u>x y</a>", "<a href=u>x y</a>"},
      {"LazyToFirstClosingTag", "<a href=u>x</a> y</a>", "<a href=u>x</a>" + N + "y</a>"},
      {"NoClosingTag", "<a href=u>a b", "<a" + N + "href=u>a" + N + "b"},
      {"EmptyAddress", "<a href=>x y</a>", "<a" + N + "href=>x" + N + "y</a>"},
      {"SpaceInsideTagBreaksTheMatch", "<a href=u t>x y</a>", "<a" + N + "href=u" + N + "t>x" + N + "y</a>"},
      {"SecondTryAfterAFailedStart", "<a <a href=u>x y</a>", "<a" + N + "<a href=u>x y</a>"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextKit::ReplaceHrefToNBSP(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace Com::Qarn::AppBase
