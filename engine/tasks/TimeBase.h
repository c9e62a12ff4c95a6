#pragma once

namespace engine {

// Which clock a wait, delay or tween counts: the scaled game time or the real (unscaled) time.
enum class TimeBase { Scaled, Unscaled };

}  // namespace engine
