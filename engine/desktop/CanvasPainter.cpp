/*
 * Paints a canvas tree into the framebuffer by a depth-first walk over its transforms. Draw stores
 * the view and depth mode that the later steps read, then Walk carries the world matrix, layout
 * rectangle, alpha and clip down by value or const reference, so a change reaches an object's
 * descendants but not its siblings. An object's graphics are painted before its children, which
 * therefore land on top. DrawGraphic picks the routine for each kind of graphic, and Corners
 * projects rectangles to pixels for both graphics and masks.
 */
#include "engine/desktop/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::desktop {

namespace {
Vector2 XY(const RasterPoint& p) {
  return {p.x, p.y};
}

// The pixels a quad covers, as a rectangle.
PixelRect BoundsOf(const std::array<RasterPoint, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const RasterPoint& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Converting a float outside the range of int is undefined, so far-off corners are clamped
  // first; 1e8 fits an int.
  const auto toInt = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  // Edges go to the nearest pixel: 10.4 to 20.6 becomes 10 to 21. A rotated quad yields its
  // axis-aligned bounds.
  return {toInt(std::round(x0)), toInt(std::round(y0)), toInt(std::round(x1)), toInt(std::round(y1))};
}
}  // namespace

void CanvasPainter::Draw(const ui::Canvas& root, const RenderView& view, DepthMode depth) {
  // Corners dereferences this pointer, so it must be set before the walk starts.
  view_ = &view;
  depth_ = depth;
  const Transform& t = root.GetTransform();
  const auto* rect = dynamic_cast<const ui::RectTransform*>(&t);
  ++stats_.canvases;
  Walk(t, t.LocalToWorldMatrix(), rect ? rect->GetRect() : Rect{}, 1.0f, fb_.Bounds(), true);
}

void CanvasPainter::Walk(const Transform& t, const Matrix4x4& world, const Rect& rect, float alpha,
                         const PixelRect& clipIn, bool isRoot) {
  if (!t.IsAlive()) return;
  const SceneObject& o = t.GetSceneObject();
  if (!o.ActiveInHierarchy()) return;
  const auto* rectTransform = dynamic_cast<const ui::RectTransform*>(&t);
  // A disabled nested canvas hides its whole subtree. The root's own enabled state is not tested
  // here.
  if (!isRoot) {
    Ref<ui::Canvas> nested = o.GetComponent<ui::Canvas>();
    if (nested && !nested->Enabled()) return;
  }
  // Groups combine in component order: alpha 0.5 from above and a group at 0.5 give 0.25, while
  // ignoreParentGroups gives 0.5 and drops what was gathered so far.
  for (const Ref<ui::CanvasGroup>& g : o.GetComponents<ui::CanvasGroup>()) {
    if (!g->IsActiveAndEnabled()) continue;
    const float a = std::clamp(g->alpha, 0.0f, 1.0f);
    alpha = g->ignoreParentGroups ? a : alpha * a;
  }
  PixelRect clip = clipIn;
  if (rectTransform) {
    // The first active mask alone counts. It narrows the inherited clip, and it applies to this
    // object's own graphics as well as to its children.
    for (const Ref<ui::RectMask>& m : o.GetComponents<ui::RectMask>()) {
      if (!m->IsActiveAndEnabled()) continue;
      std::array<RasterPoint, 4> c;
      clip = Corners(world, rect, c) ? clip.Intersect(BoundsOf(c)) : PixelRect{};
      break;
    }
    // Zero alpha skips only these graphics. The children are still walked, since a group below
    // with ignoreParentGroups can make them visible again.
    if (alpha > 0.0f && !clip.Empty())
      for (const Ref<ui::Graphic>& g : o.GetComponents<ui::Graphic>()) DrawGraphic(*g, world, rect, alpha, clip);
  }
  if (clip.Empty()) return;  // a mask with no area hides everything below it
  for (int i = 0; i < t.ChildCount(); ++i) {
    const Transform& child = t.GetChild(i);
    if (const auto* childRect = dynamic_cast<const ui::RectTransform*>(&child)) {
      // Under a plain Transform there is no rectangle to lay out against, so an empty one is used.
      const Rect parentRect = rectTransform ? rect : Rect{};
      const Vector2 size = childRect->SizeIn(parentRect);
      // The rectangle is placed so that the pivot is the local origin: size 200 x 100 with pivot
      // (0.5, 0.5) starts at (-100, -50).
      Walk(child, world * childRect->LocalMatrixIn(parentRect), Rect(-childRect->Pivot() * size, size), alpha, clip,
           false);
    } else {
      // A plain Transform draws no graphics of its own but passes its matrix, alpha and clip on to
      // its children.
      Walk(child, world * Matrix4x4::TRS(child.LocalPosition(), child.LocalRotation(), child.LocalScale()), Rect{},
           alpha, clip, false);
    }
  }
}

// The order is origin, up, opposite, right; DrawGraphic relies on it when it takes corners 0, 1
// and 3 as its axes. When the result is false, `out` may be partly written.
bool CanvasPainter::Corners(const Matrix4x4& world, const Rect& rect, std::array<RasterPoint, 4>& out) const {
  const Vector3 local[4] = {{rect.x, rect.y, 0.0f},
                            {rect.x, rect.y + rect.height, 0.0f},
                            {rect.x + rect.width, rect.y + rect.height, 0.0f},
                            {rect.x + rect.width, rect.y, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    const Vector4 clip = view_->ToClip(world.MultiplyPoint3x4(local[i]));
    // Outside overlay views, a corner behind the eye or in front of the near plane rejects the
    // whole quad; it is not cut at the plane.
    if (!view_->IsOverlay() && !(clip.w > 1e-6f && clip.z >= -clip.w)) return false;
    out[static_cast<std::size_t>(i)] = view_->ToRaster(clip);
  }
  return true;
}

void CanvasPainter::DrawGraphic(const ui::Graphic& g, const Matrix4x4& world, const Rect& rect, float alpha,
                                const PixelRect& clip) {
  if (!g.IsActiveAndEnabled()) return;
  Color tint = g.color;
  tint.a *= alpha;
  // The negated comparisons also reject NaN, and they keep the divisions by width and height below
  // from dividing by zero.
  if (!(tint.a > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
  ++stats_.graphics;
  // Images leave before the projection because DrawImage may still change the rectangle.
  if (const auto* image = dynamic_cast<const ui::Image*>(&g)) return DrawImage(*image, world, rect, tint, clip);
  if (const auto* raw = dynamic_cast<const ui::RawImage*>(&g)) return DrawRawImage(*raw, world, rect, tint, clip);
  const auto* text = dynamic_cast<const ui::Text*>(&g);
  const auto* rich = text ? nullptr : dynamic_cast<const ui::RichText*>(&g);
  std::array<RasterPoint, 4> c;
  if (!Corners(world, rect, c)) return;
  if (text || rich) {
    RectPlacement at;
    at.origin = XY(c[0]);
    // Pixels per layout unit along each axis: a rectangle 200 units wide that covers 400 pixels
    // gives a `right` of length 2. Rotation is kept in the direction.
    at.right = (XY(c[3]) - XY(c[0])) / rect.width;
    at.up = (XY(c[1]) - XY(c[0])) / rect.height;
    at.size = {rect.width, rect.height};
    stats_.glyphs += text ? text_.Draw(fb_, *text, at, tint, clip) : text_.Draw(fb_, *rich, at, tint, clip);
    return;
  }
  // Any other kind of graphic becomes a quad in its tint with no texture set.
  QuadPaint q;
  q.corners = c;
  q.tint = tint;
  FillQuad(fb_, q, depth_, clip);
}

// `rect` is taken by value because aspect and fill shrink it. Corners must therefore run after
// both steps.
void CanvasPainter::DrawImage(const ui::Image& image, const Matrix4x4& world, Rect rect, const Color& tint,
                              const PixelRect& clip) {
  QuadPaint q;
  q.tint = tint;
  const Sprite* sprite = image.sprite.Get();
  const Texture* texture = sprite ? sprite->texture.Get() : nullptr;
  if (texture && texture->Width() > 0 && texture->Height() > 0) {
    q.texture = texture;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // Sprite pixels become fractions of the texture: x = 64 in a texture 256 wide gives 0.25.
    q.uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
  }
  const Vector2 native = image.NativeSize();
  using Type = ui::Image::Type;
  if (image.preserveAspect && sprite && native.x > 0.0f && native.y > 0.0f &&
      (image.type == Type::Simple || image.type == Type::Filled)) {
    // The smaller ratio makes the picture fit, centred. A 50 x 50 sprite in 200 x 100 gets scale
    // min(4, 2) = 2, so it is 100 x 100 and moves right by 50.
    const float scale = std::min(rect.width / native.x, rect.height / native.y);
    const Vector2 size = native * scale;
    rect = Rect(rect.x + 0.5f * (rect.width - size.x), rect.y + 0.5f * (rect.height - size.y), size.x, size.y);
  }
  // Number of tiles along each axis: 200 units over a native width of 50 gives 4.
  if (image.type == Type::Tiled && native.x > 0.0f && native.y > 0.0f)
    q.repeat = {rect.width / native.x, rect.height / native.y};
  if (image.type == Type::Filled) {
    const float fill = image.FillAmount();
    if (!(fill > 0.0f)) return;
    switch (image.fillMethod) {
      case ui::Image::FillMethod::Horizontal:
        // Rectangle and uv shrink together, so the picture is cut and not squeezed. At 0.25, a
        // width of 200 becomes 50, kept at the x origin.
        rect.width *= fill;
        q.uv.width *= fill;
        break;
      case ui::Image::FillMethod::Vertical:
        rect.height *= fill;
        q.uv.height *= fill;
        break;
      // Radial fills keep the full rectangle and leave the cut to FillQuad, through `radial` and
      // `fillAmount`.
      case ui::Image::FillMethod::Radial90:
        q.radial = RadialFill::Radial90;
        break;
      case ui::Image::FillMethod::Radial180:
        q.radial = RadialFill::Radial180;
        break;
      case ui::Image::FillMethod::Radial360:
        q.radial = RadialFill::Radial360;
        break;
    }
    q.fillAmount = fill;
  }
  if (!Corners(world, rect, q.corners)) return;
  FillQuad(fb_, q, depth_, clip);
}

void CanvasPainter::DrawRawImage(const ui::RawImage& image, const Matrix4x4& world, const Rect& rect, const Color& tint,
                                 const PixelRect& clip) {
  QuadPaint q;
  q.tint = tint;
  q.texture = image.texture.Get();
  // The uv rectangle is used as given; there is no sprite, aspect or fill step here.
  q.uv = image.uvRect;
  if (!Corners(world, rect, q.corners)) return;
  FillQuad(fb_, q, depth_, clip);
}

}  // namespace engine::desktop
