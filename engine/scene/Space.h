#pragma once

namespace engine {

// The frame a rotation or translation is given in.
enum class Space { World, Self };

}  // namespace engine
