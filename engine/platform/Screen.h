#pragma once
// Facade over Platform::InUse().screen. Pixels, origin bottom-left.

#include "engine/math/Rect.h"

namespace engine::platform {

struct Screen {
  static int Width();
  static int Height();
  static float Dpi();
  // The area free of notches and rounded corners; the whole screen unless the platform set one.
  static Rect SafeArea();
  // Changes the size (a window resize or a test). Sizes below 1 are raised to 1.
  static void SetResolution(int width, int height);
};

}  // namespace engine::platform
