// Camera views as the UI reads them: the eye, the forward and the ray through a screen point,
// also when two cameras are asked in turn (each answer is kept for the last view asked).

#include "engine/ui/RectMath.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CameraView.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::ui::CameraView;
using engine::ui::RectMath;

// A camera at `eye` turned by `rotation` (looking along +z before the turn).
CameraView ViewFrom(Vector3 eye, Quaternion rotation) {
  CameraView view;
  view.worldToCamera =
      Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rotation, {1, 1, 1}).Inverse();
  view.projection = Matrix4x4::Perspective(60.f, 0.5625f, 0.3f, 100.f);
  view.pixelSize = {1080.f, 1920.f};
  return view;
}

struct Answers {
  Vector3 eye;
  Vector3 forward;
  engine::Ray ray;
};

Answers Ask(const CameraView& view, Vector2 screen) {
  return {RectMath::CameraPosition(view), RectMath::CameraForward(view), RectMath::ScreenToRay(view, screen)};
}

bool SameBits(const Answers& a, const Answers& b) {
  return std::memcmp(&a.eye, &b.eye, sizeof a.eye) == 0 && std::memcmp(&a.forward, &b.forward, sizeof a.forward) == 0 &&
         std::memcmp(&a.ray.origin, &b.ray.origin, sizeof a.ray.origin) == 0 &&
         std::memcmp(&a.ray.direction, &b.ray.direction, sizeof a.ray.direction) == 0;
}

bool Near(Vector3 a, Vector3 b) {
  return (a - b).Magnitude() < 1e-3f;
}

TEST(RectMathTest, TwoCamerasAskedInTurnEachGetTheirOwnAnswers) {
  const CameraView a = ViewFrom({1, 2, 3}, Quaternion::Identity());
  const CameraView b = ViewFrom({-4, 5, 0}, Quaternion::Euler({0, 90, 0}));
  const Vector2 centre{540, 960};
  const Answers firstA = Ask(a, centre);
  const Answers firstB = Ask(b, centre);
  EXPECT_TRUE(Near(firstA.eye, {1, 2, 3}));
  EXPECT_TRUE(Near(firstA.forward, {0, 0, 1}));
  EXPECT_TRUE(Near(firstA.ray.direction.Normalized(), {0, 0, 1}));
  EXPECT_TRUE(Near(firstB.eye, {-4, 5, 0}));
  EXPECT_TRUE(Near(firstB.forward, {1, 0, 0}));
  EXPECT_TRUE(Near(firstB.ray.direction.Normalized(), {1, 0, 0}));
  EXPECT_TRUE(SameBits(Ask(a, centre), firstA));
  EXPECT_TRUE(SameBits(Ask(b, centre), firstB));
  EXPECT_TRUE(SameBits(Ask(a, centre), firstA));
  // Another point on the same camera: another ray from the same eye.
  const Answers corner = Ask(a, {0, 0});
  EXPECT_FALSE(Near(corner.ray.direction.Normalized(), firstA.ray.direction.Normalized()));
  EXPECT_TRUE(SameBits(Ask(a, centre), firstA));
}

}  // namespace
