#pragma once
// A curve authored as keys in time order; empty by default.

#include <vector>

#include "game/config/Keyframe.h"

struct AnimationCurve {
  std::vector<Keyframe> keys;
};
