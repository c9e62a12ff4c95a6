#pragma once
// A full-screen pass of a camera: a real renderer hands it the camera's image and the target.
// The headless engine renders nothing and never calls it.

#include "engine/render/Texture.h"

namespace engine {

class IRenderImageHook {
 public:
  virtual ~IRenderImageHook() = default;
  virtual void OnRenderImage(const Texture& source, Texture& destination) = 0;
};

}  // namespace engine
