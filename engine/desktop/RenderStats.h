#pragma once
// What the software renderer drew in its last frame.

namespace engine::desktop {

struct RenderStats {
  int cameras = 0;
  int solids = 0;  // mesh renderers drawn as boxes or hex prisms
  int faces = 0;   // their faces that turned towards the camera
  int sprites = 0;
  int particles = 0;
  int trailSegments = 0;
  int canvases = 0;
  int graphics = 0;
  int glyphs = 0;
};

}  // namespace engine::desktop
