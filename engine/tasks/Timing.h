#pragma once

namespace engine {

// The points of the frame loop at which awaiting code resumes.
enum class Timing { FixedUpdate, Update, Routines, LateUpdate, EndOfFrame };

}  // namespace engine
