#pragma once
// A scene for the touch camera tests: an engine camera (field of view 55, on the headless
// 1080 x 1920 screen) placed at a pose around a ground point, with the touch camera and
// optionally the input layer and a UI panel over the whole screen. Comparisons are relative
// (1e-4 of the expected magnitude, at least 1e-4).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/Inputs.h"

namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << v.ToString(); }
inline void PrintTo(const Quaternion& q, std::ostream* os) { *os << q.ToString(); }
inline void PrintTo(const Bounds& b, std::ostream* os) { *os << b.ToString(); }
}  // namespace engine

namespace cameratest {

inline constexpr float kRelTol = 1e-4f;

inline float Tol(float magnitude) { return kRelTol * std::max(1.0f, std::fabs(magnitude)); }

inline ::testing::AssertionResult NearRel(float actual, float expected) {
  if (std::fabs(actual - expected) <= Tol(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " vs " << expected;
}

inline ::testing::AssertionResult NearRel(const engine::Vector3& actual, const engine::Vector3& expected) {
  const float tol = Tol(expected.Magnitude());
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.ToString() << " vs " << expected.ToString();
}

inline ::testing::AssertionResult NearRel(const engine::Vector2& actual, const engine::Vector2& expected) {
  const float tol = Tol(expected.Magnitude());
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", "
                                       << expected.y << ")";
}

// Angles equal up to whole turns.
inline ::testing::AssertionResult SameAngle(float actual, float expected) {
  if (std::fabs(engine::math::DeltaAngle(actual, expected)) <= Tol(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " vs " << expected << " degrees";
}

// One rotation (q and -q alike).
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected) {
  const float sign = engine::Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
  if (std::fabs(actual.x * sign - expected.x) <= kRelTol && std::fabs(actual.y * sign - expected.y) <= kRelTol &&
      std::fabs(actual.z * sign - expected.z) <= kRelTol && std::fabs(actual.w * sign - expected.w) <= kRelTol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.ToString() << " vs " << expected.ToString();
}

inline bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A camera looking at `ground` from `distance` away along its view axis.
struct Pose {
  engine::Vector3 ground;
  float pitch = 45.0f;
  float yaw = 0.0f;
  float distance = 20.0f;

  engine::Quaternion Rotation() const { return engine::Quaternion::Euler(pitch, yaw, 0.0f); }
  engine::Vector3 Position() const { return ground + Rotation() * engine::Vector3(0.0f, 0.0f, -distance); }
};

class CameraFixture : public ::testing::Test {
 protected:
  using CameraPerspective = Camkit::Cameras::CameraPerspective;

  // The camera object at the pose, with its engine camera; `extra` adds components before the
  // caller adds the touch camera.
  engine::Ref<engine::SceneObject> MakeCameraObject(const Pose& pose,
                                                    const std::function<void(engine::SceneObject&)>& extra = {}) {
    engine::Ref<engine::SceneObject> o = te.Create("TouchCamera");
    o->GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
    engine::Camera& camera = o->AddComponent<engine::Camera>();
    camera.isMain = true;
    camera.SetFieldOfView(55.0f);
    if (extra) extra(*o);
    return o;
  }

  // A perspective touch camera woken at the pose.
  CameraPerspective& MakePerspective(const Pose& pose, const std::function<void(engine::SceneObject&)>& extra = {}) {
    cameraObject = MakeCameraObject(pose, extra);
    return cameraObject->AddComponent<CameraPerspective>();
  }

  // A touch camera of type T woken at the pose, on an engine camera that is orthographic with
  // that half-height when orthoSize > 0.
  template <class T>
  T& MakeTouchCamera(const Pose& pose, float orthoSize = 0.0f,
                     const std::function<void(engine::SceneObject&)>& extra = {}) {
    cameraObject = MakeCameraObject(pose, [&](engine::SceneObject& o) {
      if (orthoSize > 0.0f) {
        engine::Camera& camera = *o.GetComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(orthoSize);
      }
      if (extra) extra(o);
    });
    return cameraObject->AddComponent<T>();
  }

  engine::Camera& EngineCamera() { return *cameraObject->GetComponent<engine::Camera>(); }
  engine::Transform& CameraTransform() { return cameraObject->GetTransform(); }

  // The input layer, measuring before the cameras.
  void AddInputs() { te.Create("Inputs")->AddComponent<Camkit::Designer::Inputs>(); }

  // An event system and an overlay canvas whose image covers the screen.
  void CoverScreenWithUi() {
    engine::Ref<engine::SceneObject> canvas = engine::SceneObject::Create("Canvas", {}, true);
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Ref<engine::SceneObject> panel =
        engine::SceneObject::Create("Panel", engine::Ref<engine::Transform>(&canvas->GetTransform()), true);
    auto& rect = dynamic_cast<engine::ui::RectTransform&>(panel->GetTransform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    panel->AddComponent<engine::ui::Image>();
    te.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  }

  // The ground point (height h) under a screen point, through the camera as it stands now.
  engine::Vector3 GroundUnder(const engine::Vector2& screen, float h = 0.0f) {
    return engine::input::ScreenDepth::HeightIntercept(h).Convert(
        screen, engine::Ref<engine::Camera>(&EngineCamera()));
  }

  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> cameraObject;
};

}  // namespace cameratest
