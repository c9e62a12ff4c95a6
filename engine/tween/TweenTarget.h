#pragma once
// What a tween writes to: an identity for kill-by-target and a liveness check. A tween whose
// target (or link) reports dead ends quietly at its next update, without writing or calling back.

#include <cstdint>
#include <functional>

namespace engine::tween {

struct TweenTarget {
  std::int64_t id = 0;                // 0: no identity (never matched by a kill by target)
  std::function<bool()> isAlive;      // empty: always alive
};

}  // namespace engine::tween
