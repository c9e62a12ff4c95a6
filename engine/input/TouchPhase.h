#pragma once

namespace engine {

// Where a touch is in its life this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
