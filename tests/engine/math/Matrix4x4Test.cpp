/*
 * Checks the 4x4 matrix in its roles as object pose, projection and camera view. A shared list of
 * poses feeds the inverse and composition tests, which compare the matrix with the same steps done
 * by quaternion and vector math. The projection tests send known points through and look at where
 * they land in the -1 to 1 clip range. The camera test joins both parts, from world point to
 * pixel.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;
using testutil::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  // Stops at the first element that is out of tolerance and names its row and column before
  // printing both matrices.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a.m(r, c) - b.m(r, c)) > tolerance)
        return ::testing::AssertionFailure() << "at (" << r << ", " << c << "):\n" << a.ToString() << "vs\n" << b.ToString();
  return ::testing::AssertionSuccess();
}

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// No scale has a zero component, because the inverse test needs matrices that can be inverted.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {2, 2, 2}},
    {{-5, 0.5f, 10}, {-80, 170, 5}, {0.5f, 3, 1.5f}},
    {{100, -20, 7}, {0, 90, 0}, {1, -1, 1}},  // mirrored
};

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
  for (const auto& p : kPoses) {
    const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
    EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f));
  }
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 1000);
  EXPECT_TRUE(NearMatrix(projection.Inverse() * projection, Matrix4x4::Identity(), 1e-4f));
  // A zero scale on y flattens space and makes the determinant 0. Instead of dividing by it,
  // Inverse returns the zero matrix, which callers can test for.
  Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(singular.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  for (const auto& p : kPoses) {
    const Quaternion q = Quaternion::Euler(p.euler);
    const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
    const Matrix4x4 composed = Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale);
    EXPECT_TRUE(NearMatrix(m, composed, 1e-5f));
    const Vector3 point(0.5f, -2, 4);
    // The same steps done by hand: scale along the object's own axes, then rotate, then move.
    // Another order would give a different point once the scale is uneven.
    const Vector3 expected = p.position + q * Vector3::Scale(point, p.scale);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected, 1e-4f));
    // MultiplyPoint also divides by w, which stays 1 for a pose, so it must agree with the 3x4
    // form.
    EXPECT_TRUE(Near(m.MultiplyPoint(point), expected, 1e-4f));
    // A vector is a direction with length, so the translation is left out.
    EXPECT_TRUE(Near(m.MultiplyVector(point), q * Vector3::Scale(point, p.scale), 1e-4f));
    EXPECT_TRUE(Near(m.GetPosition(), p.position));
  }
  // Parent * child is the child's pose seen from the world.
  const Matrix4x4 parent = Matrix4x4::TRS({10, 0, 0}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 2, 2});
  const Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::Identity(), Vector3::One());
  // The child's offset (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
  // moved by 10 to (12, 0, 0).
  EXPECT_TRUE(Near((parent * child).GetPosition(), {12, 0, 0}, 1e-5f));
}

TEST(Matrix4x4Test, RotationAndScaleReadBack) {
  const Quaternion q = Quaternion::Euler(20, 130, -40);
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
  EXPECT_TRUE(SameRotation(m.Rotation(), q));
  EXPECT_TRUE(Near(m.LossyScale(), {2, 3, 4}, 1e-5f));
  // The determinant is the product of the scales, 2 * 3 * 4, since a rotation contributes 1.
  EXPECT_NEAR(m.Determinant(), 24.0f, 1e-3f);
  EXPECT_EQ(m.Transpose().Transpose(), m);
  EXPECT_EQ(m.GetRow(1), Vector4(m.m(1, 0), m.m(1, 1), m.m(1, 2), m.m(1, 3)));
  EXPECT_THROW(m.m(4, 0), std::out_of_range);
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToClipEnds) {
  // The projection looks along -z, so the near plane is at z = -1 and the far plane at -100. After
  // the division by w they map to -1 and 1.
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
  // 90 degrees vertical: the top edge at y = -z; aspect 2: the right edge at x = -2z.
  EXPECT_TRUE(Near(p.MultiplyPoint({20, 10, -10}), {1, 1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
  // Near and far are given as positive distances here too, so the visible points have negative z.
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
  EXPECT_TRUE(Near(o.MultiplyPoint({4, -2, -0.5f}), {1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -10.5f}), {0, 0, 1}));
}

TEST(Matrix4x4Test, CameraAnchorProjectsTheOrigin) {
  // 1080x1920 portrait, fov 60, at (0, 10, -10) pitched 45 degrees: the origin lands mid-screen
  // at depth 14.1421. View = diag(1, 1, -1, 1) * inverse(T * R).
  const Vector3 position(0, 10, -10);
  const Quaternion rotation = Quaternion::Euler(45, 0, 0);
  // Cameras in the scene look along +z, while the projection expects -z. The flip must come after
  // the inverse pose, so that it acts on camera space and not on the world.
  Matrix4x4 flip = Matrix4x4::Scale({1, 1, -1});
  const Matrix4x4 view = flip * Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1080.0f / 1920.0f, 0.3f, 1000.0f);
  const Vector3 ndc = (projection * view).MultiplyPoint(Vector3::Zero());
  // Maps the -1 to 1 range to pixels: 0 becomes 0.5 * 1080 = 540 and 0.5 * 1920 = 960.
  const Vector2 screen((ndc.x + 1) * 0.5f * 1080, (ndc.y + 1) * 0.5f * 1920);
  EXPECT_NEAR(screen.x, 540.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 960.0f, 1e-2f);
  // Depth is the distance along the view direction: (0, -10, 10) dotted with (0, -0.7071, 0.7071)
  // gives 7.071 + 7.071.
  EXPECT_NEAR(Vector3::Dot(Vector3::Zero() - position, rotation * Vector3::Forward()), 14.1421f, 1e-3f);
  // A point up the screen: (0, 10, 0) is above the view centre.
  const Vector3 above = (projection * view).MultiplyPoint({0, 10, 0});
  EXPECT_GT(above.y, 0.0f);
}

TEST(Matrix4x4Test, LookAtPointsForwardAtTheTarget) {
  const Matrix4x4 m = Matrix4x4::LookAt({1, 1, 1}, {4, 5, 1}, Vector3::Up());
  // The offset to the target is (3, 4, 0) with length 5, so forward becomes (0.6, 0.8, 0). Without
  // normalizing, the matrix would also scale.
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3(3, 4, 0).Normalized()));
  EXPECT_TRUE(Near(m.GetPosition(), {1, 1, 1}));
}

}  // namespace
}  // namespace engine
