#pragma once
// A display for the window tests: a private Xvfb server the test program starts the first time a
// test asks for one (on a display number it picks itself, so parallel test programs never meet)
// and ends when the program ends. Without Xvfb an existing DISPLAY is used; with neither the
// window tests skip with a message.

#include <gtest/gtest.h>

#include <string>

namespace desktoptest {

class VirtualDisplay {
 public:
  // True once DISPLAY names a display that can be reached; otherwise `why` says what is missing.
  static bool Ensure(std::string& why);
};

}  // namespace desktoptest

// Skips the test (with the reason) when no display can be had.
#define HEX_REQUIRE_DISPLAY()                                                                 \
  do {                                                                                        \
    std::string hexDisplayWhy;                                                                \
    if (!::desktoptest::VirtualDisplay::Ensure(hexDisplayWhy)) GTEST_SKIP() << hexDisplayWhy; \
  } while (0)
