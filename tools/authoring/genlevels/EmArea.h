#pragma once

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

// The three areas of an enemy terrain, from the front row on.
enum class EmArea { Front = 1, Mid = 2, Rear = 3 };

// How many areas there are.
inline constexpr int EmAreaCount = 3;

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
