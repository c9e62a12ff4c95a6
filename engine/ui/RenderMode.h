#pragma once

namespace engine::ui {

// How a root canvas is placed: over the screen, in front of its camera, or in the world.
enum class RenderMode { Overlay, Camera, World };

}  // namespace engine::ui
