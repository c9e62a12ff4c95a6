#pragma once

namespace engine {

// What a camera clears before it draws: the picture and the depth (SolidColor), the depth only,
// or nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

}  // namespace engine
