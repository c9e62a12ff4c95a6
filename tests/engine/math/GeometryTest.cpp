/*
 * Checks the vector, bounds, plane, ray, rectangle and colour types against results worked out by
 * hand. The tests are independent and mostly build their values on the spot, with tables where one
 * rule has many cases. Computed vectors are compared through Near with a tolerance, while exact
 * equality is kept for results that must be exact, such as zero vectors. Only the colour test
 * touches global state: it replaces the current logger and has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/log/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;

// The limit is pinned from both sides: a length of 1e-5 still gives the zero vector, 2e-5 already
// gives a unit vector. This keeps near-zero lengths from being blown up into arbitrary directions.
TEST(VectorTest, NormalizedIsZeroAtTinyLengths) {
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector3(0, 0, 1e-5f).Normalized(), Vector3::Zero());
  EXPECT_TRUE(Near(Vector3(0, 0, 2e-5f).Normalized(), {0, 0, 1}));
  EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
  EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).Normalized(), Vector4::Zero());
  // Equality is exact.
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0000005f));
}

TEST(VectorTest, AnglesAndProducts) {
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
  // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), {1, 0, 0}), 0.0f);
  // Turning +z to +x about up is a positive turn seen from above in a left-handed frame.
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, Vector3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {-1, 0, 0}, Vector3::Up()), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0}));
  // The length of (30, 40, 0) is 50, so a limit of 5 scales it by 0.1 and keeps its direction.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({30, 40, 0}, 5), {3, 4, 0}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up()), {1, 0, 3}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
  // The factor 2 is clamped to 1, so the result stops at the end point.
  EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), {2, 4, 6}));
  // 1.005f is stored slightly below 1.005 and prints as 1.00. 0.125 is exact, and its half is
  // rounded away from zero to 0.13.
  EXPECT_EQ(Vector3(1.005f, -2, 0.125f).ToString(), "(1.00, -2.00, 0.13)");
  EXPECT_THROW(Vector3()[3], std::out_of_range);
}

TEST(VectorTest, SmoothDampReachesTheTarget) {
  Vector3 velocity;
  Vector3 p;
  // The velocity is carried from call to call and must not be reset in between. 300 steps are 5 s,
  // or 25 times the smoothing time, enough to settle within 1e-3.
  for (int i = 0; i < 300; ++i) p = Vector3::SmoothDamp(p, {5, 0, -5}, velocity, 0.2f, 1.0f / 60.0f);
  EXPECT_TRUE(Near(p, {5, 0, -5}, 1e-3f));
}

TEST(BoundsTest, ContainsIncludesTheFaces) {
  // The second argument is the full size, so the corners lie at half of it: (-1, -2, -3) and (1,
  // 2, 3).
  const Bounds b({0, 0, 0}, {2, 4, 6});
  struct Case {
    const char* name;
    Vector3 p;
    bool inside;
  } cases[] = {
      {"centre", {0, 0, 0}, true},          {"max corner", {1, 2, 3}, true},
      {"min corner", {-1, -2, -3}, true},   {"face", {1, 0, 0}, true},
      {"just outside x", {1.0001f, 0, 0}, false}, {"outside z", {0, 0, -3.5f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << c.name;
}

TEST(BoundsTest, EncapsulateIntersectAndRays) {
  // A box of size zero still counts as the point at its centre. Adding (2, -1, 0) stretches it
  // from the origin, and the second box, spanning (-2, -1, -1) to (0, 1, 1), completes the
  // expected corners.
  Bounds b({0, 0, 0}, {0, 0, 0});
  b.Encapsulate(Vector3(2, -1, 0));
  b.Encapsulate(Bounds({-1, 0, 0}, {2, 2, 2}));
  EXPECT_TRUE(Near(b.Min(), {-2, -1, -1}));
  EXPECT_TRUE(Near(b.Max(), {2, 1, 1}));
  EXPECT_TRUE(b.Intersects(Bounds({3, 0, 0}, {2, 2, 2})));   // touching
  EXPECT_FALSE(b.Intersects(Bounds({3.5f, 0, 0}, {2, 2, 2})));
  EXPECT_TRUE(Near(b.ClosestPoint({5, 0, 0}), {2, 0, 0}));

  const Bounds box({0, 0, 10}, {2, 2, 2});
  const auto hit = box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_TRUE(hit.has_value());
  // The box spans z 9 to 11, so the ray meets the near face at 9.
  EXPECT_NEAR(*hit, 9.0f, 1e-5f);
  EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, -1})).has_value());
  EXPECT_FALSE(box.IntersectRay(Ray({5, 0, 0}, {0, 0, 1})).has_value());
  // A start inside the box gives distance 0, which is a hit and differs from the empty result of a
  // miss.
  EXPECT_EQ(box.IntersectRay(Ray({0, 0, 10}, {1, 0, 0})), 0.0f);  // from inside
}

// The plane lies at y = 2 and is hit from either side. Distances are measured along the unit
// direction: the slanted ray drops 8 while moving 8 sideways, hence 8 * sqrt(2). Parallel rays and
// those pointing away give no value.
TEST(PlaneTest, RaycastHitsOnlyAhead) {
  const Plane ground(Vector3::Up(), Vector3(0, 2, 0));
  struct Case {
    const char* name;
    Ray ray;
    std::optional<float> distance;
  } cases[] = {
      {"straight down", Ray({0, 10, 0}, {0, -1, 0}), 8.0f},
      {"slanted", Ray({0, 10, 0}, {0, -1, 1}), 8.0f * std::sqrt(2.0f)},
      {"from below going up", Ray({0, -1, 0}, {0, 1, 0}), 3.0f},
      {"pointing away", Ray({0, 10, 0}, {0, 1, 0}), std::nullopt},
      {"parallel", Ray({0, 10, 0}, {1, 0, 0}), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto d = ground.Raycast(c.ray);
    ASSERT_EQ(d.has_value(), c.distance.has_value()) << c.name;
    if (d) {
      EXPECT_NEAR(*d, *c.distance, 1e-4f) << c.name;
    }
  }
  EXPECT_NEAR(ground.GetDistanceToPoint({5, 7, 1}), 5.0f, 1e-6f);
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  // The order of the points sets the normal's side: (0, 0, 1) x (1, 0, 0) is +y. Swapping the last
  // two would turn it down.
  const Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(Near(three.normal, Vector3::Up()));
}

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
  // Position and size give x 10 to 110 and y 20 to 70. Leaving out the maximum edges means that
  // rectangles side by side never both claim a point on their shared edge.
  const Rect r(10, 20, 100, 50);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({109.9f, 69.9f}));
  EXPECT_FALSE(r.Contains({110, 30}));
  EXPECT_FALSE(r.Contains({50, 70}));
  EXPECT_TRUE(Near(r.Center().ToVector3(), {60, 45, 0}));
  EXPECT_TRUE(r.Overlaps(Rect(100, 60, 50, 50)));
  EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));  // only touching
  // Negative sizes extend towards smaller coordinates, so this one covers 5 to 10 on both axes.
  const Rect negative(10, 10, -5, -5);
  EXPECT_FLOAT_EQ(negative.XMin(), 5.0f);
  EXPECT_TRUE(negative.Contains({7, 7}));
}

TEST(ColorTest, FromHtmlReadsBothFormsAndRejectsTheRest) {
  Logger logger;
  auto capture = std::make_shared<CaptureSink>();
  logger.AddSink(capture);
  // The logger is a local behind a global pointer, so the pointer must be cleared before the test
  // returns. The checks in between are EXPECT, because a failing ASSERT would return early and
  // leave it dangling.
  Logger::SetCurrent(&logger);
  struct Case {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FF8000", Color(1, 128 / 255.0f, 0, 1)},
      {"#ff800040", Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
      {"#000000", Color(0, 0, 0, 1)},
      {"FF8000", std::nullopt},
      {"#FF80", std::nullopt},
      {"#GG8000", std::nullopt},
      {"#FF80001", std::nullopt},
      {"", std::nullopt},
  };
  int failures = 0;
  for (const auto& c : cases) {
    const auto color = Color::FromHtml(c.text);
    EXPECT_EQ(color, c.color) << c.text;
    if (!c.color) ++failures;
  }
  // Each rejected text logs exactly one error, and accepted ones log none.
  EXPECT_EQ(capture->Count(LogLevel::Error), failures);
  EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "#GG8000"));
  Logger::SetCurrent(nullptr);
  // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128 (80 hex) and 0.25 * 255 =
  // 63.75 becomes 64 (40 hex).
  EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHtmlRGBA(), "FF800040");
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace engine
