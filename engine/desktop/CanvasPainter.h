#pragma once
// Draws a root canvas's tree as the UI event system sees it: graphics in hierarchy order (later
// siblings and children over earlier ones), canvas groups multiplying their alpha down the tree
// (or starting afresh with ignoreParentGroups), rect masks clipping what lies below them, nested
// disabled canvases left out. Images and raw images fill their rectangle with their colour or
// texture (fill amount, tiling and preserved aspect included); labels through the text painter;
// any other graphic as its rectangle in its colour.

#include "engine/desktop/Framebuffer.h"
#include "engine/desktop/Raster.h"
#include "engine/desktop/RenderStats.h"
#include "engine/desktop/RenderView.h"
#include "engine/desktop/TextPainter.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {
class Transform;
}

namespace engine::ui {
class Canvas;
class Graphic;
class Image;
class RawImage;
}  // namespace engine::ui

namespace engine::desktop {

class CanvasPainter {
 public:
  CanvasPainter(Framebuffer& fb, TextPainter& text, RenderStats& stats) : fb_(fb), text_(text), stats_(stats) {}

  void Draw(const ui::Canvas& root, const RenderView& view, DepthMode depth);

 private:
  void Walk(const Transform& t, const Matrix4x4& world, const Rect& rect, float alpha, const PixelRect& clip,
            bool isRoot);
  void DrawGraphic(const ui::Graphic& g, const Matrix4x4& world, const Rect& rect, float alpha, const PixelRect& clip);
  void DrawImage(const ui::Image& image, const Matrix4x4& world, Rect rect, const Color& tint, const PixelRect& clip);
  void DrawRawImage(const ui::RawImage& image, const Matrix4x4& world, const Rect& rect, const Color& tint,
                    const PixelRect& clip);
  // The rectangle's corners (bottom-left, top-left, top-right, bottom-right) in raster space;
  // false when one lies behind the camera.
  bool Corners(const Matrix4x4& world, const Rect& rect, std::array<RasterPoint, 4>& out) const;

  Framebuffer& fb_;
  TextPainter& text_;
  RenderStats& stats_;
  const RenderView* view_ = nullptr;
  DepthMode depth_ = DepthMode::None;
};

}  // namespace engine::desktop
