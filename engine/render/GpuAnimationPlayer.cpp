/*
 * Returns the last played name, or a static empty string that outlives the call.
 */
#include "engine/render/GpuAnimationPlayer.h"

namespace engine {

const std::string& GpuAnimationPlayer::CurrentAnimation() const {
  static const std::string kNone;
  return played_.empty() ? kNone : played_.back();
}

}  // namespace engine
