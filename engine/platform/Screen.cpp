/*
 * Reads and changes the screen state of the platform in use.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/platform/Platform.h"

namespace engine::platform {

int Screen::Width() { return Platform::InUse().screen.width; }
int Screen::Height() { return Platform::InUse().screen.height; }
float Screen::Dpi() { return Platform::InUse().screen.dpi; }

Rect Screen::SafeArea() {
  const auto& s = Platform::InUse().screen;
  // An explicit safe area is given as it is; SetResolution leaves it alone, while the full-screen
  // default below follows the new size.
  if (s.safeArea) return *s.safeArea;
  return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetResolution(int width, int height) {
  auto& s = Platform::InUse().screen;
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace engine::platform
