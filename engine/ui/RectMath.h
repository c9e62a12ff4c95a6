#pragma once
// Conversions between screen pixels (origin bottom-left), world space and the local space of UI
// rectangles. A null camera means an overlay canvas: world x, y are screen pixels.

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CameraView.h"

namespace engine::ui {

class ICanvasCamera;
class RectTransform;

class RectMath {
 public:
  // Screen pixel of a world point; z is the depth along the camera's forward (0 without one).
  static Vector3 WorldToScreen(const ICanvasCamera* camera, const Vector3& world);
  static Vector3 WorldToScreen(const CameraView& view, const Vector3& world);
  // The ray from the near plane through the screen point. Without a camera: from the point at
  // z = 0 along +z.
  static Ray ScreenToRay(const ICanvasCamera* camera, const Vector2& screen);
  static Ray ScreenToRay(const CameraView& view, const Vector2& screen);
  // Position and forward of the camera in world space.
  static Vector3 CameraPosition(const CameraView& view);
  static Vector3 CameraForward(const CameraView& view);

  // The world point on the rectangle's plane under the screen point; none when the camera's
  // ray runs parallel to the plane or meets it behind the camera.
  static std::optional<Vector3> ScreenToWorldInRect(const RectTransform& rect, const Vector2& screen,
                                                    const ICanvasCamera* camera);
  // The same point in the rectangle's local space (relative to its pivot).
  static std::optional<Vector2> ScreenToLocal(const RectTransform& rect, const Vector2& screen,
                                              const ICanvasCamera* camera);
  // The screen point lies in the rectangle (minimum edges in, maximum edges out).
  static bool ContainsScreenPoint(const RectTransform& rect, const Vector2& screen, const ICanvasCamera* camera);
  // The safe area of the platform screen as fractions of the screen (0..1 on both axes).
  static Rect SafeAreaAnchors();
};

}  // namespace engine::ui
