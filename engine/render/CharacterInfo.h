#pragma once

namespace engine {

// Metrics of one character at one size.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  // Horizontal pen movement after the character, in pixels.
  int advance = 0;
};

}  // namespace engine
