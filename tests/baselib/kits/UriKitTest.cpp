/*
 * Checks two address helpers. The first test runs a table of raw texts through CanonicalAbsolute
 * and compares each result with its canonical form, or with null where the text is not an
 * acceptable absolute address. The second exercises the dot-segment step by itself, including
 * relative paths.
 */
#include "baselib/kits/UriKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Com::Qarn::AppBase {
namespace {

TEST(UriKit, CanonicalAbsoluteNormalisesAddresses) {
  struct {
    // For example, %7e becomes ~ because that character needs no escape, %2f stays escaped but
    // gets upper-case digits, and a stray % turns into %25. In hh:/a/..//b the remaining path is
    // //b, so /. goes in front to stop it reading as a host.
    const char* text;
    std::optional<std::string> canonical;
  } cases[] = {
      {"HTTP://Example.COM", "http://example.com/"},
      {"  https://cdn.example.com/a.png\n", "https://cdn.example.com/a.png"},
      {"http://example.com:80/a/./b/../c", "http://example.com/a/c"},
      {"https://example.com:443", "https://example.com/"},
      {"https://example.com:0443/x", "https://example.com/x"},
      {"https://example.com:8443/x", "https://example.com:8443/x"},
      {"http://example.com:/x", "http://example.com/x"},
      {"http://example.com/a b/头像.png", "http://example.com/a%20b/%E5%A4%B4%E5%83%8F.png"},
      {"http://example.com/%7euser/%2f%3A?q=%41%zz", "http://example.com/~user/%2F%3A?q=A%25zz"},
      {"http://example.com/p?x=1&y=a/b?c#Frag%20x", "http://example.com/p?x=1&y=a/b?c#Frag%20x"},
      {"http://example.com/../../a", "http://example.com/a"},
      {"http://example.com/a/..", "http://example.com/"},
      {"http://example.com/a\\b|c", "http://example.com/a%5Cb%7Cc"},
      {"http://User:Pw@Host.example/", "http://User:Pw@host.example/"},
      {"http://[2001:DB8::1]:8080/", "http://[2001:db8::1]:8080/"},
      {"file:///tmp/a/../x", "file:///tmp/x"},
      {"mailto:Someone@Example.com", "mailto:Someone@Example.com"},
      {"hh:/.//tts:/x", "hh:/.//tts:/x"},
      {"hh:/a/..//b", "hh:/.//b"},
      {"", std::nullopt},
      {"example.com/a.png", std::nullopt},
      {"/relative/path", std::nullopt},
      {"1http://x/", std::nullopt},
      {"ht tp://x/", std::nullopt},
      {"http://", std::nullopt},
      {"http://exa mple.com/", std::nullopt},
      {"http://example.com:99999/", std::nullopt},
      {"http://example.com:8a/", std::nullopt},
      {"http://[::1/", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UriKit::CanonicalAbsolute(c.text), c.canonical) << c.text;
    if (c.canonical) {
      // A canonical form must map to itself; escaping twice, say %25zz into %2525zz, would fail
      // here.
      EXPECT_EQ(UriKit::CanonicalAbsolute(*c.canonical), c.canonical) << "stable: " << c.text;
    }
  }
}

TEST(UriKit, RemoveDotSegmentsFollowsTheStandardExamples) {
  EXPECT_EQ(UriKit::RemoveDotSegments("/a/b/c/./../../g"), "/a/g");
  // A relative path stays relative: no leading slash is added.
  EXPECT_EQ(UriKit::RemoveDotSegments("mid/content=5/../6"), "mid/6");
  EXPECT_EQ(UriKit::RemoveDotSegments("/./"), "/");
  EXPECT_EQ(UriKit::RemoveDotSegments("../x"), "x");
  EXPECT_EQ(UriKit::RemoveDotSegments("/a/b/.."), "/a/");
}

}  // namespace
}  // namespace Com::Qarn::AppBase
