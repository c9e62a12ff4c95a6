#pragma once
// What a renderer is told about the frame it draws.

#include <cstdint>

namespace engine {

struct RenderContext {
  std::int64_t frame = 0;
  float time = 0.0f;          // scaled seconds since start
  float unscaledTime = 0.0f;  // unscaled seconds since start
};

}  // namespace engine
