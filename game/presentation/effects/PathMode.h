#pragma once

// The space a path is oriented in; it matters only to a mover that turns along its path.
enum class PathMode : int { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
