#pragma once
// The renderer of headless runs: draws nothing.

#include "engine/render/IRenderer.h"

namespace engine {

class HeadlessRenderer final : public IRenderer {
 public:
  void Render(const RenderContext&) override {}
};

}  // namespace engine
