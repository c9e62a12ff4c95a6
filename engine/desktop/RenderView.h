#pragma once
// How the software renderer sees world points: through a camera's view and projection onto the
// picture's pixels, or (overlay canvases) with world x, y taken as screen pixels. Shapes are cut
// at the near and far planes before they are filled.

#include <array>
#include <cstddef>
#include <span>

#include "engine/desktop/Raster.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/CameraView.h"

namespace engine::desktop {

// A 4x4 matrix as plain floats, row-major, for the inner loops.
struct FastMatrix {
  float v[16]{};

  static FastMatrix Of(const Matrix4x4& m);
  Vector4 operator*(const Vector4& p) const {
    return {v[0] * p.x + v[1] * p.y + v[2] * p.z + v[3] * p.w, v[4] * p.x + v[5] * p.y + v[6] * p.z + v[7] * p.w,
            v[8] * p.x + v[9] * p.y + v[10] * p.z + v[11] * p.w, v[12] * p.x + v[13] * p.y + v[14] * p.z + v[15] * p.w};
  }
  Vector3 Point(const Vector3& p) const {
    return {v[0] * p.x + v[1] * p.y + v[2] * p.z + v[3], v[4] * p.x + v[5] * p.y + v[6] * p.z + v[7],
            v[8] * p.x + v[9] * p.y + v[10] * p.z + v[11]};
  }
  Vector3 Direction(const Vector3& d) const {
    return {v[0] * d.x + v[1] * d.y + v[2] * d.z, v[4] * d.x + v[5] * d.y + v[6] * d.z,
            v[8] * d.x + v[9] * d.y + v[10] * d.z};
  }
};

class RenderView {
 public:
  // The most corners a clipped shape can have: its own plus one per cutting plane.
  static constexpr std::size_t kMaxCorners = 16;

  // Screen pixels of a picture of that size.
  static RenderView Overlay(int width, int height);
  // A camera's matrices (view looks down -z) onto a picture of that size.
  static RenderView OfCamera(const ui::CameraView& view, int width, int height);

  bool IsOverlay() const { return overlay_; }
  bool IsOrthographic() const { return orthographic_; }
  const Vector3& Eye() const { return eye_; }
  const Vector3& Forward() const { return forward_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  Vector4 ToClip(const Vector3& world) const;
  // A clip-space point in front of the camera as a raster point.
  RasterPoint ToRaster(const Vector4& clip) const;
  // The screen point (origin bottom-left) of a world point; false when it lies behind the camera.
  bool ToScreen(const Vector3& world, Vector2& screen) const;
  // Depth along the camera's forward (0 for the overlay).
  float Depth(const Vector3& world) const { return overlay_ ? 0.0f : Vector3::Dot(world - eye_, forward_); }
  // Whether a face with that outward normal through that point turns its back to the eye.
  bool FacesAway(const Vector3& point, const Vector3& normal) const;
  // Cuts a clip-space polygon at the near and far planes; the raster points of what is left (at
  // most kMaxCorners; none when nothing is).
  std::size_t Clip(std::span<const Vector4> polygon, std::array<RasterPoint, kMaxCorners>& out) const;
  // Pixels a world length covers at a world point, across the view.
  float PixelsPerUnitAt(const Vector3& world) const;

 private:
  bool overlay_ = false;
  bool orthographic_ = false;
  FastMatrix viewProjection_;
  Vector3 eye_;
  Vector3 forward_{0.0f, 0.0f, 1.0f};
  Vector3 up_{0.0f, 1.0f, 0.0f};
  int width_ = 1;
  int height_ = 1;
};

}  // namespace engine::desktop
