#pragma once

// How a path runs through its points: straight segments, or a smooth curve through them.
enum class PathType : int { Linear = 0, CatmullRom = 1 };
