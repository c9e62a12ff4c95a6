#pragma once

#include <cstdint>

namespace engine::tween {

// How a looping tween plays its next loop: again from the start, backwards every other loop, or
// shifted on by (end - start) each loop.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

}  // namespace engine::tween
