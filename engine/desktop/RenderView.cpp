/*
 * Carries world points to raster points for a camera or an overlay. The two factories set up the
 * view; afterwards a shape goes through ToClip, is cut by Clip while still in clip space, and
 * leaves as raster points through ToRaster. Overlay views skip the matrix, the cutting and the
 * perspective division, and only flip y.
 */
#include "engine/desktop/RenderView.h"

#include <cmath>

#include "engine/ui/RectMath.h"

namespace engine::desktop {

FastMatrix FastMatrix::Of(const Matrix4x4& m) {
  FastMatrix f;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) f.v[r * 4 + c] = m.m(r, c);
  return f;
}

RenderView RenderView::Overlay(int width, int height) {
  RenderView v;
  v.overlay_ = true;
  v.width_ = width;
  v.height_ = height;
  return v;
}

RenderView RenderView::OfCamera(const ui::CameraView& view, int width, int height) {
  RenderView v;
  v.viewProjection_ = FastMatrix::Of(view.projection * view.worldToCamera);
  v.eye_ = ui::RectMath::CameraPosition(view);
  v.forward_ = ui::RectMath::CameraForward(view);
  // The camera's up: the view's y axis in world space.
  const Matrix4x4 cameraToWorld = view.worldToCamera.Inverse();
  v.up_ = cameraToWorld.MultiplyVector(Vector3::Up()).Normalized();
  // With this bottom row w doesn't change with depth, which marks a projection without
  // perspective.
  v.orthographic_ = view.projection.m(3, 3) == 1.0f && view.projection.m(3, 2) == 0.0f;
  v.width_ = width;
  v.height_ = height;
  return v;
}

Vector4 RenderView::ToClip(const Vector3& world) const {
  if (overlay_) return {world.x, world.y, 0.0f, 1.0f};
  return viewProjection_ * Vector4(world, 1.0f);
}

RasterPoint RenderView::ToRaster(const Vector4& clip) const {
  if (overlay_) return {clip.x, static_cast<float>(height_) - clip.y, 0.0f};
  const float inv = clip.w != 0.0f ? 1.0f / clip.w : 0.0f;
  const float nx = clip.x * inv, ny = clip.y * inv;
  return {(nx + 1.0f) * 0.5f * static_cast<float>(width_), (1.0f - ny) * 0.5f * static_cast<float>(height_),
          clip.z * inv};
}

bool RenderView::ToScreen(const Vector3& world, Vector2& screen) const {
  const Vector4 clip = ToClip(world);
  // Dividing by a negative w would mirror a point from behind the camera into the picture.
  if (!overlay_ && !(clip.w > 1e-6f)) return false;
  const RasterPoint p = ToRaster(clip);
  screen = {p.x, static_cast<float>(height_) - p.y};
  return true;
}

bool RenderView::FacesAway(const Vector3& point, const Vector3& normal) const {
  if (overlay_) return normal.z > 0.0f;  // the overlay is seen from -z
  // Parallel rays share one direction; with perspective it depends on the point. Faces seen
  // exactly edge-on count as turned away in both cases.
  if (orthographic_) return Vector3::Dot(normal, forward_) >= 0.0f;
  return Vector3::Dot(normal, eye_ - point) <= 0.0f;
}

std::size_t RenderView::Clip(std::span<const Vector4> polygon, std::array<RasterPoint, kMaxCorners>& out) const {
  // Each of the two planes can add one corner to a convex shape, so at most 14 may come in.
  if (polygon.size() < 3 || polygon.size() + 2 > kMaxCorners) return 0;
  std::array<Vector4, kMaxCorners> a{}, b{};
  std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) a[i] = polygon[i];
  if (!overlay_) {
    // Near: z + w >= 0; far: w - z >= 0.
    for (int plane = 0; plane < 2; ++plane) {
      const auto dist = [plane](const Vector4& p) { return plane == 0 ? p.z + p.w : p.w - p.z; };
      std::size_t m = 0;
      for (std::size_t i = 0; i < n && m + 1 < kMaxCorners; ++i) {
        const Vector4& p = a[i];
        const Vector4& q = a[(i + 1) % n];
        const float dp = dist(p), dq = dist(q);
        if (dp >= 0.0f) b[m++] = p;
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
          // The cut lies where the distance reaches zero: dp = 1 and dq = -3 give t = 0.25. Mixing
          // before the division by w keeps the edge straight.
          const float t = dp / (dp - dq);
          b[m++] = p + (q - p) * t;
        }
      }
      n = m;
      a = b;
      if (n < 3) return 0;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Passing both planes implies w >= 0, but w may still be too close to zero to divide by; the
    // whole shape is then dropped.
    if (!overlay_ && !(a[i].w > 1e-6f)) return 0;
    out[i] = ToRaster(a[i]);
  }
  return n;
}

float RenderView::PixelsPerUnitAt(const Vector3& world) const {
  if (overlay_) return 1.0f;
  Vector2 a, b;
  // Measures one unit along the camera's up, so the length lies across the view and isn't
  // shortened by its tilt. The result is 0 if either end is behind the camera.
  if (!ToScreen(world, a) || !ToScreen(world + up_, b)) return 0.0f;
  return (b - a).Magnitude();
}

}  // namespace engine::desktop
