#pragma once
// The renderer of windowed runs: draws the running engine's scene into a framebuffer of the
// screen's size on the processor. Cameras draw in rising depth, each clearing as its clear flags
// say and drawing what its culling mask holds through its own projection: mesh renderers as the
// solid box of their bounds (a hex tile's as its hex prism), top faces in the material's colour
// and the others darker by a fixed shade; sprites with their textures, particles as points of
// their colour and size, trails as lines, world-space canvases; opaque shapes hide what lies
// behind them, the rest is drawn far to near over them. Then the camera's own camera-mode
// canvases, and last the overlay canvases, both in their sorting order.

#include <memory>

#include "engine/desktop/FontCache.h"
#include "engine/desktop/Framebuffer.h"
#include "engine/desktop/RenderStats.h"
#include "engine/math/Color.h"
#include "engine/render/IRenderer.h"

namespace engine::desktop {

class SoftwareRenderer final : public IRenderer {
 public:
  // How much darker than the top the other faces of a solid are drawn.
  static constexpr float kSideShade = 0.72f;
  static constexpr float kBottomShade = 0.5f;

  // `fonts` null: the packaged faces.
  explicit SoftwareRenderer(std::shared_ptr<FontCache> fonts = nullptr);
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;
  ~SoftwareRenderer() override;

  // Frame step 12.
  void Render(const RenderContext& context) override;
  // Draws the current engine's scene now, at the screen's size.
  void Draw();

  Framebuffer& Frame();
  const Framebuffer& Frame() const;
  const RenderStats& Stats() const;
  FontCache& Fonts();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
