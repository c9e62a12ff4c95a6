#pragma once
// Camera: projection and the conversions between world, viewport and screen space for the
// scene object it sits on. Screen: pixels of the whole screen, origin bottom-left, y up, z the
// depth along the camera's forward axis. Viewport: the screen scaled to [0, 1]. The view looks
// down the object's +z; clip z runs from -1 (near) to +1 (far).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/CameraClearFlags.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ICanvasCamera.h"

namespace engine {

class TypeRegistry;
void RegisterCameraTypes(TypeRegistry& registry);

// Which extra textures the camera renders for its image passes (a real renderer's concern).
enum class DepthTextureMode { None, Depth };

class Camera : public Behaviour, public ui::ICanvasCamera {
 public:
  Camera();
  ~Camera() override;

  // The first camera, in creation order, marked isMain, enabled and on an active object.
  static Ref<Camera> Main();
  // Every live camera of the current scene world, in creation order.
  static std::vector<Ref<Camera>> All();

  bool isMain = false;
  // The layers it draws (bit n: layer n); every layer by default.
  int cullingMask = -1;
  // Cameras draw in rising depth, ties in creation order; later ones draw over earlier ones.
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};

  // Vertical field of view, degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Width / height of the screen unless set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  // The projection in use: the one set, else the perspective or orthographic one of the fields
  // (values that cannot make a projection are brought into range).
  Matrix4x4 ProjectionMatrix() const;

  DepthTextureMode DepthTexture() const { return depthTexture_; }
  void SetDepthTexture(DepthTextureMode mode) { depthTexture_ = mode; }
  void SetProjectionMatrix(const Matrix4x4& projection) { projection_ = projection; }
  // Back to the projection of the fields.
  void ResetProjectionMatrix() { projection_.reset(); }
  bool HasCustomProjection() const { return projection_.has_value(); }
  // diag(1, 1, -1, 1) x inverse(T x R) of the object.
  Matrix4x4 WorldToCameraMatrix() const;

  int PixelWidth() const;
  int PixelHeight() const;
  // The matrices and pixel size camera-mode canvases are placed by.
  ui::CameraView CanvasView() const override { return {WorldToCameraMatrix(), ProjectionMatrix(), CanvasPixelSize()}; }
  Vector2 CanvasPixelSize() const override {
    return {static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())};
  }

  Vector3 WorldToScreen(const Vector3& world) const;
  // screen.z is the depth in front of the camera.
  Vector3 ScreenToWorld(const Vector3& screen) const;
  Vector3 WorldToViewport(const Vector3& world) const;
  Vector3 ViewportToWorld(const Vector3& viewport) const;
  Vector3 ViewportToScreen(const Vector3& viewport) const;
  Vector3 ScreenToViewport(const Vector3& screen) const;
  // From the near plane through the screen point towards the far plane.
  Ray ScreenToRay(const Vector2& screen) const;
  Ray ViewportToRay(const Vector2& viewport) const;
  // The point of the far plane behind a screen point.
  Vector3 ScreenToFarPoint(const Vector2& screen) const;

 private:
  friend void RegisterCameraTypes(TypeRegistry& registry);

  // The points of the near and far plane behind a screen point.
  void Unproject(const Vector2& screen, Vector3& nearPoint, Vector3& farPoint) const;
  float Depth(const Vector3& world) const;
  // The projection of the fields at `aspect` (no custom matrix).
  Matrix4x4 MakeProjection(float aspect) const;

  float fieldOfView_ = 60.0f;
  std::optional<float> aspect_;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  std::optional<Matrix4x4> projection_;
  DepthTextureMode depthTexture_ = DepthTextureMode::None;

  // The last world-to-camera matrix and the placement it was made from; the last inverse of
  // projection x view and the two matrices it was made from. Both compared bit for bit.
  struct ViewCache {
    bool valid = false;
    Vector3 position;
    Quaternion rotation;
    Matrix4x4 worldToCamera;
    std::uint64_t generation = 0;
  };
  struct InverseCache {
    bool valid = false;
    Matrix4x4 projection;
    std::uint64_t viewGeneration = 0;
    Matrix4x4 inverse;
  };
  // The last projection made from the fields and what it was made from, compared bit for bit.
  struct ProjectionCache {
    bool valid = false;
    bool orthographic = false;
    float aspect = 0.0f;
    float fieldOfView = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    float orthographicSize = 0.0f;
    Matrix4x4 projection;
  };
  mutable ViewCache view_;
  mutable InverseCache inverse_;
  mutable ProjectionCache projectionKept_;
};

}  // namespace engine
