#pragma once
// Filling shapes into a framebuffer: convex polygons in one colour, quads with a texture (or a
// colour alone, radial fills included), and alpha masks (glyphs). Points are in pixel space: x
// right, y down from the top row, continuous (a pixel's centre is at +0.5); a pixel is drawn
// when its centre lies inside the shape and inside the clip rectangle. Colours with alpha
// below 1 are blended over what is there.

#include <array>
#include <cstdint>
#include <span>

#include "engine/desktop/Framebuffer.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine::desktop {

struct RasterPoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;  // depth, smaller is nearer
};

// None: draw over everything; Test: only where nearer than what is there; TestWrite: and keep
// the new depth.
enum class DepthMode { None, Test, TestWrite };

// Radial fills show that part of a turn, clockwise: from the top around the centre (360), from
// the left around the bottom centre (180), from the top around the bottom-left corner (90).
enum class RadialFill { None, Radial90, Radial180, Radial360 };

struct QuadPaint {
  // The picture's bottom-left, top-left, top-right and bottom-right corners.
  std::array<RasterPoint, 4> corners;
  // None: the tint alone.
  const Texture* texture = nullptr;
  // The part of the texture shown (fractions of its size, v up).
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  // How often the uv rectangle repeats across the quad (tiled pictures).
  Vector2 repeat{1.0f, 1.0f};
  Color tint = Color::White();
  RadialFill radial = RadialFill::None;
  float fillAmount = 1.0f;
};

void FillConvex(Framebuffer& fb, std::span<const RasterPoint> points, const Color& color, DepthMode depth,
                const PixelRect& clip);
void FillQuad(Framebuffer& fb, const QuadPaint& quad, DepthMode depth, const PixelRect& clip);
// `alpha` holds h rows of w coverage bytes, `pitch` bytes apart; its top-left pixel goes to (x, y).
void DrawMask(Framebuffer& fb, int x, int y, int w, int h, const std::uint8_t* alpha, int pitch, const Color& color,
              const PixelRect& clip);

}  // namespace engine::desktop
