/*
 * Keeps one list of all constructed cameras and turns a camera's fields and transform into view
 * and projection matrices, and those into point and ray conversions. World to screen applies the
 * view, then the projection; the way back inverts their product in Unproject, on which the
 * screen-to-ray and screen-to-point methods rest. Viewport methods only scale around the screen
 * ones. The const methods fill mutable caches, so two threads must not use one camera at once
 * without a lock.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Vector4.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"

namespace engine {

namespace {
struct Entry {
  SceneWorld* world;
  Camera* camera;
};

// Every camera made, in creation order, with the world it was made in.
std::vector<Entry>& Cameras() {
  // Built on first use, so a camera made during static initialization still finds a ready list.
  static std::vector<Entry> cameras;
  return cameras;
}

bool Finite(float f) {
  return std::isfinite(f);
}
bool Finite(const Vector3& v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}

float ScreenAspect() {
  const int w = platform::Screen::Width();
  const int h = platform::Screen::Height();
  // A screen without height gives 1 instead of a division by zero; 1920 x 1080 gives about 1.78.
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}
}  // namespace

Camera::Camera() {
  // The world is recorded once, here; a later change of the current world does not move the camera
  // to it.
  Cameras().push_back({SceneWorld::Current(), this});
}

Camera::~Camera() {
  // The list holds raw pointers, so an entry left behind would dangle in All and Main.
  std::erase_if(Cameras(), [this](const Entry& e) { return e.camera == this; });
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> all;
  SceneWorld* world = SceneWorld::Current();
  for (const Entry& e : Cameras())
    if (e.world == world && e.camera->IsAlive()) all.emplace_back(e.camera);
  return all;
}

Ref<Camera> Camera::Main() {
  SceneWorld* world = SceneWorld::Current();
  for (const Entry& e : Cameras()) {
    Camera& c = *e.camera;
    if (e.world != world || !c.IsAlive() || !c.isMain || !c.Enabled()) continue;
    if (c.GetSceneObject().ActiveInHierarchy()) return Ref<Camera>(&c);
  }
  return {};
}

float Camera::Aspect() const {
  // A zero, negative or non-finite override stays stored but is passed over for the screen's
  // ratio.
  if (aspect_ && *aspect_ > 0.0f && Finite(*aspect_)) return *aspect_;
  return ScreenAspect();
}

int Camera::PixelWidth() const {
  return platform::Screen::Width();
}
int Camera::PixelHeight() const {
  return platform::Screen::Height();
}

namespace {
// Compares bytes, not values: a NaN field matches itself and still hits the cache, where == would
// rebuild each time. 0.0 and -0.0 differ, which costs one rebuild.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Matrix4x4 Camera::ProjectionMatrix() const {
  if (projection_) return *projection_;
  // Resolved on each call and part of the cache key, so a resized screen rebuilds the projection
  // without any notification.
  const float aspect = Aspect();
  ProjectionCache& kept = projectionKept_;
  if (kept.valid && kept.orthographic == orthographic_ && SameBits(kept.aspect, aspect) &&
      SameBits(kept.fieldOfView, fieldOfView_) && SameBits(kept.nearPlane, near_) && SameBits(kept.farPlane, far_) &&
      SameBits(kept.orthographicSize, orthographicSize_))
    return kept.projection;
  // The values follow the member order of ProjectionCache. The key keeps the raw fields, not the
  // corrected ones from MakeProjection, because the next call compares raw fields.
  kept = {true, orthographic_, aspect, fieldOfView_, near_, far_, orthographicSize_, MakeProjection(aspect)};
  return kept.projection;
}

Matrix4x4 Camera::MakeProjection(float aspect) const {
  if (orthographic_) {
    float size = orthographicSize_;
    // A zero size would put left on right and bottom on top, which has no projection.
    if (!Finite(size) || size == 0.0f) size = 1e-5f;
    const float zNear = Finite(near_) ? near_ : 0.3f;
    float zFar = Finite(far_) ? far_ : 1000.0f;
    // Only equal planes are split here; unlike perspective, an orthographic view may have a near
    // plane at or behind the camera.
    if (zFar == zNear) zFar = zNear + 1.0f;
    return Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, zNear, zFar);
  }
  // Perspective breaks down at 0 and 180 degrees, so 0 becomes 0.001 and 200 becomes 179.9.
  const float fov = Finite(fieldOfView_) ? std::clamp(fieldOfView_, 1e-3f, 179.9f) : 60.0f;
  const float zNear = Finite(near_) && near_ > 0.0f ? near_ : 0.01f;
  // The far plane must lie beyond the corrected near one: near 0.3 with far 0.1 gives far 1.3.
  const float zFar = Finite(far_) && far_ > zNear ? far_ : zNear + 1.0f;
  return Matrix4x4::Perspective(fov, aspect, zNear, zFar);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  if (view_.valid && SameBits(position, view_.position) && SameBits(rotation, view_.rotation))
    return view_.worldToCamera;
  // The object looks down +z but the projection expects -z ahead: a point 5 units in front gets
  // view z -5. The object's scale is left out of the matrix.
  const Matrix4x4 flip = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
  view_.worldToCamera = flip * (Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation)).Inverse();
  view_.position = position;
  view_.rotation = rotation;
  view_.valid = true;
  // Lets Unproject detect a new view by comparing one number instead of a matrix.
  ++view_.generation;
  return view_.worldToCamera;
}

float Camera::Depth(const Vector3& world) const {
  const Transform& t = GetTransform();
  // Signed: points behind the camera come out negative, whatever the projection.
  return Vector3::Dot(world - t.Position(), t.Forward());
}

Vector3 Camera::WorldToScreen(const Vector3& world) const {
  const Vector4 clip = ProjectionMatrix() * (WorldToCameraMatrix() * Vector4(world, 1.0f));
  float w = clip.w;
  if (w == 0.0f) w = 1e-7f;  // a point in the camera's own plane
  const float ndcX = clip.x / w;
  const float ndcY = clip.y / w;
  // Maps -1..1 to pixels: on a 1920 wide screen ndcX 0 gives 960. In perspective a point behind
  // the camera has negative w, so x and y come out mirrored; the negative z tells it apart.
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), Depth(world)};
}

void Camera::Unproject(const Vector2& screen, Vector3& nearPoint, Vector3& farPoint) const {
  // Must run before view_.generation is read below, since this call may raise it.
  const Matrix4x4 view = WorldToCameraMatrix();
  const Matrix4x4 projection = ProjectionMatrix();
  if (!inverse_.valid || inverse_.viewGeneration != view_.generation || !SameBits(projection, inverse_.projection)) {
    inverse_.inverse = (projection * view).Inverse();
    inverse_.projection = projection;
    inverse_.viewGeneration = view_.generation;
    inverse_.valid = true;
  }
  const Matrix4x4& inverse = inverse_.inverse;
  // The reverse of the mapping in WorldToScreen: on 1920 pixels, 0 gives -1, 960 gives 0 and 1920
  // gives 1.
  const float x = 2.0f * screen.x / static_cast<float>(PixelWidth()) - 1.0f;
  const float y = 2.0f * screen.y / static_cast<float>(PixelHeight()) - 1.0f;
  nearPoint = inverse.MultiplyPoint({x, y, -1.0f});
  farPoint = inverse.MultiplyPoint({x, y, 1.0f});
}

Ray Camera::ScreenToRay(const Vector2& screen) const {
  Vector3 nearPoint;
  Vector3 farPoint;
  Unproject(screen, nearPoint, farPoint);
  Vector3 direction = (farPoint - nearPoint).Normalized();
  if (!Finite(nearPoint) || !Finite(direction) || direction == Vector3::Zero()) {
    // A projection that cannot be inverted: a ray along the view axis.
    return Ray(GetTransform().Position(), GetTransform().Forward());
  }
  return Ray(nearPoint, direction);
}

Vector3 Camera::ScreenToFarPoint(const Vector2& screen) const {
  Vector3 nearPoint;
  Vector3 farPoint;
  Unproject(screen, nearPoint, farPoint);
  if (!Finite(farPoint)) return GetTransform().Position() + GetTransform().Forward() * far_;
  return farPoint;
}

Vector3 Camera::ScreenToWorld(const Vector3& screen) const {
  const Ray ray = ScreenToRay({screen.x, screen.y});
  // How much depth one unit along the ray gains; below 1 for rays away from the view axis. With
  // the origin at depth 0.3, a wanted depth of 10 and a gain of 0.8, the point lies (10 - 0.3) /
  // 0.8 = 12.125 along the ray.
  const float along = Vector3::Dot(ray.direction, GetTransform().Forward());
  // A ray at right angles to the view axis never changes depth, so no distance along it would
  // reach screen.z.
  if (std::fabs(along) < 1e-12f) return ray.origin;
  return ray.GetPoint((screen.z - Depth(ray.origin)) / along);
}

Vector3 Camera::ViewportToScreen(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewport(const Vector3& screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::WorldToViewport(const Vector3& world) const {
  return ScreenToViewport(WorldToScreen(world));
}
Vector3 Camera::ViewportToWorld(const Vector3& viewport) const {
  return ScreenToWorld(ViewportToScreen(viewport));
}

Ray Camera::ViewportToRay(const Vector2& viewport) const {
  const Vector3 screen = ViewportToScreen({viewport.x, viewport.y, 0.0f});
  return ScreenToRay({screen.x, screen.y});
}

}  // namespace engine
