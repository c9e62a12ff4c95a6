#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace authoring::timeline {

// A clip of an animation track: the animation it plays (may be none).
struct TimelineClip {
  std::shared_ptr<const engine::AnimationClipData> animationClip;
};

}  // namespace authoring::timeline
