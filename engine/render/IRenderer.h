#pragma once
// Draws the scene once per frame (frame step 12).

#include "engine/render/RenderContext.h"

namespace engine {

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Render(const RenderContext& context) = 0;
};

}  // namespace engine
