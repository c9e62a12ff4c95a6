/*
 * Checks the 3x3 fixed-point matrix: arithmetic, two ways of inverting, rotations, look-at frames
 * and the agreement of value and reference forms. Inputs that the format holds exactly are
 * compared raw for raw, while results that pass through division, roots or trigonometry get a
 * tolerance in raw units of 2^-32. Rows are the images of the axes, so a product of rotations
 * applies its left factor first. Several tests pin what happens for singular matrices and for
 * MIN_VALUE, so a rewrite must keep those results as well as the ordinary ones.
 */
#include "fixedpoint/FixedPointMatrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixedpoint/FixedPointQuaternion.h"
#include "tests/fixedpoint/GeometryTestSupport.h"

namespace {

using namespace fixedpoint_test;
using Drayfen::Math::FixedPoint::Absolute;
using F = FixedPoint64;
using Mat = FixedPointMatrix;
using V = FixedPointVector3;

// Deg2Rad is itself rounded, so 90 degrees becomes raw 6746518890, which is 38 more than
// F::PiOver2. Checks that need the exact quarter turn therefore use F::PiOver2 directly.
F Radians(double degrees) {
  return F(D(degrees)) * F::Deg2Rad;
}

// The determinant is a * b * c and the inverse holds the three reciprocals, so powers of two give
// test matrices whose inverses are exact.
Mat Diag(double a, double b, double c) {
  return M(a, 0, 0, 0, b, 0, 0, 0, c);
}

// A well-conditioned, non-symmetric matrix (determinant 20).
const Mat kGeneral = M(2, 1, 0, 1.5, 3, 1, 0, -1, 4);

TEST(FixedPointMatrixBasics, NamedValuesTextEqualityAndHash) {
  // The text holds the raw integers row by row, not decimal numbers, so 1 prints as 4294967296 and
  // 0.5 as 2147483648.
  EXPECT_EQ(Mat::Identity.ToString(), "4294967296|0|0|0|4294967296|0|0|0|4294967296");
  EXPECT_EQ(Mat::Zero.ToString(), "0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(Mat::InternalIdentity, Mat::Identity);
  // A default-constructed matrix is all zeros, not the identity, so it must be filled before it
  // can serve as a rotation.
  EXPECT_EQ(Mat(), Mat::Zero);
  EXPECT_EQ(M(-1, 0.5, 0, 0, 0, 0, 0, 0, 0).ToString(), "-4294967296|2147483648|0|0|0|0|0|0|0");

  EXPECT_TRUE(kGeneral.Equals(kGeneral));
  EXPECT_FALSE(kGeneral.Equals(Mat::Identity));
  // Equals accepts an object of another type and answers false, even though both sides hold only
  // zeros here.
  EXPECT_FALSE(Mat::Zero.Equals(V::zero));
  EXPECT_TRUE(kGeneral != Mat::Identity);

  // XOR of the nine entries' hashes: Identity's three Ones cancel to one.
  EXPECT_EQ(Mat::Identity.GetHashCode(), F::One.GetHashCode());
  // Nine equal hashes leave one of them after the XOR, so this also requires the hash of a zero
  // entry to be 0.
  EXPECT_EQ(Mat::Zero.GetHashCode(), 0);
}

TEST(FixedPointMatrixBasics, ProductsSumsAndScalars) {
  const Mat shear = M(1, 2, 0, 0, 1, 0, 0, 0, 1);
  // A diagonal matrix on the right scales columns, turning the shear's 2 into 2 * 4 = 8; on the
  // left it scales rows and gives 2 * 2 = 4.
  EXPECT_EQ(shear * Diag(2, 4, 8), M(2, 8, 0, 0, 4, 0, 0, 0, 8));
  EXPECT_EQ(Diag(2, 4, 8) * shear, M(2, 4, 0, 0, 4, 0, 0, 0, 8));  // not commutative
  EXPECT_EQ(Mat::Multiply(kGeneral, Mat::Identity), kGeneral);
  EXPECT_EQ(M(1, 2, 3, 4, 5, 6, 7, 8, 9) * M(9, 8, 7, 6, 5, 4, 3, 2, 1), M(30, 24, 18, 84, 69, 54, 138, 114, 90));

  EXPECT_EQ(Mat::Multiply(shear, D(-0.5)), M(-0.5, -1, 0, 0, -0.5, 0, 0, 0, -0.5));
  EXPECT_EQ(kGeneral + shear, M(3, 3, 0, 1.5, 4, 1, 0, -1, 5));
  EXPECT_EQ(kGeneral - shear, M(1, -1, 0, 1.5, 2, 1, 0, -1, 3));
  EXPECT_EQ(kGeneral - kGeneral, Mat::Zero);

  EXPECT_EQ(Mat::Transpose(shear), M(1, 0, 0, 2, 1, 0, 0, 0, 1));
  EXPECT_EQ(kGeneral.Trace(), F(9));
  EXPECT_EQ(kGeneral.Determinant(), F(20));
  // Worked along the first row: 1 * (50 - 48) - 2 * (40 - 42) + 3 * (32 - 35) = 2 + 4 - 9 = -3.
  EXPECT_EQ(M(1, 2, 3, 4, 5, 6, 7, 8, 10).Determinant(), F(-3));

  FixedPointMatrix absolute;
  Absolute(M(-1, 2, -3.5, 0, -0.25, 6, -7, 8, -9), absolute);
  EXPECT_EQ(absolute, M(1, 2, 3.5, 0, 0.25, 6, 7, 8, 9));
  Mat extreme = Mat::Identity;
  extreme.M23 = F::FromRaw(F::MIN_VALUE);
  // Source and result are the same object here. MIN_VALUE has no positive counterpart, so its
  // absolute value stops at MaxValue instead of wrapping back to a negative number.
  Absolute(extreme, extreme);
  EXPECT_EQ(extreme.M23, F::MaxValue);
  FixedPointMatrix viaMath;
  // The static member of FixedPointMath has to give the same matrix as the free function called
  // above.
  Drayfen::Math::FixedPoint::FixedPointMath::Absolute(M(-1, 2, -3.5, 0, -0.25, 6, -7, 8, -9), viaMath);
  EXPECT_EQ(viaMath, absolute);
}

// Inverse and Invert agree on ordinary matrices but part ways when the determinant is zero, so one
// cannot replace the other without changing results.
TEST(FixedPointMatrixInverse, ExamplesAndSingularMatrices) {
  Mat inverted;
  EXPECT_EQ(Mat::Inverse(Mat::Identity), Mat::Identity);
  Mat::Invert(Mat::Identity, inverted);
  EXPECT_EQ(inverted, Mat::Identity);
  EXPECT_EQ(Mat::Inverse(Diag(2, 4, 8)), Diag(0.5, 0.25, 0.125));
  Mat::Invert(Diag(2, 4, 8), inverted);
  EXPECT_EQ(inverted, Diag(0.5, 0.25, 0.125));

  // The second row is twice the first, so the determinant is exactly 0.
  const Mat singular = M(1, 2, 3, 2, 4, 6, 7, 8, 9);
  const F inf = F::PositiveInfinity;
  // Inverse reports a zero determinant by filling all nine entries with PositiveInfinity; it does
  // not throw.
  EXPECT_EQ(Mat::Inverse(singular), Mat(inf, inf, inf, inf, inf, inf, inf, inf, inf));
  // The reciprocal of a zero determinant is -1: the negated adjugate.
  Mat::Invert(singular, inverted);
  // The first entry of the adjugate is 4 * 9 - 6 * 8 = -12, which the factor -1 turns into 12. The
  // result looks like an ordinary matrix, so a caller of Invert cannot tell from it that the input
  // was singular.
  EXPECT_EQ(inverted, M(12, -6, 0, -24, 12, 0, 12, -6, 0));
}

TEST(FixedPointMatrixInverse, ScaledCofactorsKeepTinyMatrices) {
  // diag(2^-12): the plain determinant floors to 0, the one scaled by 1024 does not.
  const F tiny = Raw(std::int64_t{1} << 20);
  const Mat m(tiny, F::Zero, F::Zero, F::Zero, tiny, F::Zero, F::Zero, F::Zero, tiny);
  // The true determinant is 2^-36, below the smallest step 2^-32, so it is lost entirely.
  EXPECT_EQ(m.Determinant(), F::Zero);
  // A cofactor is 2^-24, or 2^-14 after scaling by 1024. Times 2^-12 that gives a determinant of
  // 2^-26, raw 64, and 2^-14 / 2^-26 is 4096.
  EXPECT_EQ(Mat::Inverse(m), Diag(4096, 4096, 4096));
  // Invert has no such scaling: the reciprocal of 0 is -1, giving the negated adjugate (raw 256).
  Mat inverted;
  Mat::Invert(m, inverted);
  const F adj = Raw(-256);
  EXPECT_EQ(inverted, Mat(adj, F::Zero, F::Zero, F::Zero, adj, F::Zero, F::Zero, F::Zero, adj));
}

TEST(FixedPointMatrixInverse, InverseTimesMatrixIsIdentity) {
  const Mat rotation = Mat::CreateFromYawPitchRoll(Radians(35), Radians(-20), Radians(70));
  // The second matrix has determinant -29.125, which covers a negative determinant and a
  // reciprocal that has no exact form.
  const Mat cases[] = {kGeneral, M(0.5, 0, 2, -1, 3, 0.25, 4, 1, -2), rotation};
  for (const Mat& m : cases) {
    // The product is checked from both sides, since rounding affects the two orders differently.
    // The tolerance of 64 raw units is about 1.5e-8.
    EXPECT_TRUE(NearRaw(Mat::Inverse(m) * m, Mat::Identity, 64)) << ::testing::PrintToString(m);
    EXPECT_TRUE(NearRaw(m * Mat::Inverse(m), Mat::Identity, 64)) << ::testing::PrintToString(m);
    Mat inverted;
    Mat::Invert(m, inverted);
    EXPECT_TRUE(NearRaw(inverted * m, Mat::Identity, 64)) << ::testing::PrintToString(m);
  }
  // A rotation's inverse is its transpose.
  EXPECT_TRUE(NearRaw(Mat::Inverse(rotation), Mat::Transpose(rotation), 64));
}

TEST(FixedPointMatrixRotation, AxisRotationsEqualTheAxisAngleForm) {
  struct Axis {
    const char* name;
    V axis;
    // The creators are wrapped in lambdas because each CreateRotation function also has a
    // reference form, which makes its bare name ambiguous as an initialiser.
    std::function<Mat(F)> create;
  };
  const Axis axes[] = {
      {"x", V::right, [](F r) { return Mat::CreateRotationX(r); }},
      {"y", V::up, [](F r) { return Mat::CreateRotationY(r); }},
      {"z", V::forward, [](F r) { return Mat::CreateRotationZ(r); }},
  };
  for (const Axis& a : axes) {
    for (const double degrees : {0.0, 30.0, 90.0, -135.0, 200.0}) {
      const F r = Radians(degrees);
      Mat fromAxis;
      Mat::CreateFromAxisAngle(a.axis, r, fromAxis);
      // Equality is exact on purpose: the axis form and the single-axis form must round alike at
      // each of these angles, not just come close.
      EXPECT_EQ(fromAxis, a.create(r)) << a.name << " " << degrees;
      // The matrix AngleAxis takes its angle in radians and before the axis, while
      // CreateFromAxisAngle takes the axis first. The quaternion function of the same name takes
      // degrees.
      EXPECT_EQ(Mat::AngleAxis(r, a.axis), fromAxis) << a.name << " " << degrees;
    }
  }

  Mat quarterZ;
  Mat::CreateFromAxisAngle(V::forward, F::PiOver2, quarterZ);
  // The first row (0, 1, 0) is the image of the x axis, so a positive quarter turn about z carries
  // x onto y.
  EXPECT_EQ(quarterZ, M(0, 1, 0, -1, 0, 0, 0, 0, 1));
  const Mat rx = Mat::CreateRotationX(F::PiOver2);
  EXPECT_EQ(rx, M(1, 0, 0, 0, 0, 1, 0, -1, 0));
  // The axis is not normalised first: a longer axis changes the matrix.
  Mat longAxis;
  Mat::CreateFromAxisAngle(V(0, 0, 2), F::PiOver2, longAxis);
  EXPECT_NE(longAxis, quarterZ);
}

TEST(FixedPointMatrixRotation, YawPitchRollComposesRollPitchYawInRowOrder) {
  EXPECT_EQ(Mat::CreateFromYawPitchRoll(F::Zero, F::Zero, F::Zero), Mat::Identity);
  const F yaw = Radians(40);
  const F pitch = Radians(-25);
  const F roll = Radians(110);
  // A tolerance is needed even for one axis: the yaw-pitch-roll form gives the same result as
  // going through a quaternion, which uses the sine and cosine of half the angle, while
  // CreateRotationX works from the whole angle.
  EXPECT_TRUE(NearRaw(Mat::CreateFromYawPitchRoll(F::Zero, pitch, F::Zero), Mat::CreateRotationX(pitch), kTableStep));
  EXPECT_TRUE(NearRaw(Mat::CreateFromYawPitchRoll(yaw, F::Zero, F::Zero), Mat::CreateRotationY(yaw), kTableStep));
  EXPECT_TRUE(NearRaw(Mat::CreateFromYawPitchRoll(F::Zero, F::Zero, roll), Mat::CreateRotationZ(roll), kTableStep));
  // With rows as images the left factor acts first, so roll is applied before pitch and pitch
  // before yaw. The tolerance is doubled because the errors of several rotations add up here.
  EXPECT_TRUE(NearRaw(Mat::CreateFromYawPitchRoll(yaw, pitch, roll),
                      Mat::CreateRotationZ(roll) * Mat::CreateRotationX(pitch) * Mat::CreateRotationY(yaw),
                      2 * kTableStep));
}

TEST(FixedPointMatrixRotation, EulerAnglesReadBackEachAxis) {
  EXPECT_EQ(Mat::Identity.eulerAngles(), V::zero);
  // The read-back is in degrees although the creators take radians: raw 386547056640 is exactly 90
  // * 2^32.
  EXPECT_EQ(Mat::CreateRotationX(F::PiOver2).eulerAngles(), RawV3(386547056640, 0, 0));

  struct Axis {
    const char* name;
    std::function<Mat(F)> create;
    int index;
    double limit;  // the y read-back stays within +-90
  };
  const Axis axes[] = {
      {"x", [](F r) { return Mat::CreateRotationX(r); }, 0, 179},
      {"y", [](F r) { return Mat::CreateRotationY(r); }, 1, 89},
      {"z", [](F r) { return Mat::CreateRotationZ(r); }, 2, 179},
  };
  for (const Axis& a : axes) {
    for (const double degrees : {-179.0, -120.0, -89.0, -45.0, -10.0, 5.0, 30.0, 60.0, 89.0, 135.0, 179.0}) {
      // Beyond the limit the same rotation can read back as a different but equivalent triple of
      // angles, so y = 135, for one, is left out.
      if (degrees < -a.limit || degrees > a.limit) continue;
      V expected = V::zero;
      expected[a.index] = D(degrees);
      EXPECT_TRUE(NearRaw(a.create(Radians(degrees)).eulerAngles(), expected, kEulerReadBack))
          << a.name << " " << degrees;
    }
  }
}

TEST(FixedPointMatrixLookAt, FramesFromForwardAndUp) {
  EXPECT_EQ(Mat::LookAt(V::forward, V::up), Mat::Identity);
  // The rows are the side, up and forward directions. The first is up x forward, and (0, 1, 0) x
  // (1, 0, 0) = (0, 0, -1).
  EXPECT_EQ(Mat::LookAt(V::right, V::up), M(0, 0, -1, 0, 1, 0, 1, 0, 0));
  // CreateFromLookAt takes a position and a target and uses their difference, (6, 1, 2) - (5, 1,
  // 2) = (1, 0, 0), as the forward direction.
  EXPECT_EQ(Mat::CreateFromLookAt(V(5, 1, 2), V(6, 1, 2)), Mat::LookAt(V::right, V::up));

  // A general frame: the last row is the normalised forward, the rows are orthonormal, and the
  // up row leans toward the given up.
  const V forward(3, -2, 6);
  const Mat frame = Mat::LookAt(forward, V::up);
  const V xaxis(frame.M11, frame.M12, frame.M13);
  const V yaxis(frame.M21, frame.M22, frame.M23);
  const V zaxis(frame.M31, frame.M32, frame.M33);
  EXPECT_EQ(zaxis, V::Normalize(forward));
  EXPECT_TRUE(NearRaw(V(xaxis.sqrMagnitude(), yaxis.sqrMagnitude(), zaxis.sqrMagnitude()), V::one, 64));
  EXPECT_TRUE(NearRaw(V(V::Dot(xaxis, yaxis), V::Dot(yaxis, zaxis), V::Dot(zaxis, xaxis)), V::zero, 64));
  // The side row is perpendicular to V::up, and the y part of a cross product with (0, 1, 0) has
  // only zero terms, so no tolerance is needed.
  EXPECT_EQ(xaxis.y, F::Zero);
  EXPECT_GT(yaxis.y, F::Zero);
  // A proper rotation, not a reflection.
  EXPECT_LE(RawDistance(frame.Determinant(), F::One), 64);
}

// ---- value form against reference form, with the result aliasing an input ---------------------------

using BinaryCase = BinaryFormCase<Mat>;

TEST(FixedPointMatrixForms, ReferenceFormsMatchValueFormsWhenAliased) {
  // Each entry pairs a value form with its reference form. Operations on one matrix ignore the
  // second argument, and scalars are read out of a or b, so a result that aliases that matrix also
  // overwrites the place the scalar came from.
  const std::vector<BinaryCase> cases = {
      {"Multiply", [](const Mat& a, const Mat& b) { return Mat::Multiply(a, b); },
       [](const Mat& a, const Mat& b, Mat& r) { Mat::Multiply(a, b, r); }},
      {"Multiply scalar", [](const Mat& a, const Mat& b) { return Mat::Multiply(a, b.M12); },
       [](const Mat& a, const Mat& b, Mat& r) { Mat::Multiply(a, b.M12, r); }},
      {"Add", [](const Mat& a, const Mat& b) { return Mat::Add(a, b); },
       [](const Mat& a, const Mat& b, Mat& r) { Mat::Add(a, b, r); }},
      {"Transpose", [](const Mat& a, const Mat&) { return Mat::Transpose(a); },
       [](const Mat& a, const Mat&, Mat& r) { Mat::Transpose(a, r); }},
      {"Inverse", [](const Mat& a, const Mat&) { return Mat::Inverse(a); },
       [](const Mat& a, const Mat&, Mat& r) { Mat::Inverse(a, r); }},
      {"Invert",
       [](const Mat& a, const Mat&) {
         // Written out from the adjugate formula, independently of Invert.
         const F inv = F::One / a.Determinant();
         // For the singular sample One / 0 is -1, so this formula gives the negated adjugate
         // there, just as Invert must.
         return Mat((a.M22 * a.M33 - a.M23 * a.M32) * inv, (a.M13 * a.M32 - a.M33 * a.M12) * inv,
                    (a.M12 * a.M23 - a.M22 * a.M13) * inv, (a.M23 * a.M31 - a.M21 * a.M33) * inv,
                    (a.M11 * a.M33 - a.M13 * a.M31) * inv, (a.M13 * a.M21 - a.M11 * a.M23) * inv,
                    (a.M21 * a.M32 - a.M22 * a.M31) * inv, (a.M12 * a.M31 - a.M11 * a.M32) * inv,
                    (a.M11 * a.M22 - a.M12 * a.M21) * inv);
       },
       [](const Mat& a, const Mat&, Mat& r) { Mat::Invert(a, r); }},
      {"Absolute",
       [](const Mat& a, const Mat&) {
         return Mat(F::Abs(a.M11), F::Abs(a.M12), F::Abs(a.M13), F::Abs(a.M21), F::Abs(a.M22), F::Abs(a.M23),
                    F::Abs(a.M31), F::Abs(a.M32), F::Abs(a.M33));
       },
       [](const Mat& a, const Mat&, Mat& r) { Absolute(a, r); }},
      {"LookAt rows",
       [](const Mat& a, const Mat& b) { return Mat::LookAt(V(a.M11, a.M12, a.M13), V(b.M21, b.M22, b.M23)); },
       [](const Mat& a, const Mat& b, Mat& r) { Mat::LookAt(V(a.M11, a.M12, a.M13), V(b.M21, b.M22, b.M23), r); }},
      {"CreateRotationX", [](const Mat& a, const Mat&) { return Mat::CreateRotationX(a.M11); },
       [](const Mat& a, const Mat&, Mat& r) { Mat::CreateRotationX(a.M11, r); }},
      {"CreateRotationY", [](const Mat& a, const Mat&) { return Mat::CreateRotationY(a.M11); },
       [](const Mat& a, const Mat&, Mat& r) { Mat::CreateRotationY(a.M11, r); }},
      {"CreateRotationZ", [](const Mat& a, const Mat&) { return Mat::CreateRotationZ(a.M11); },
       [](const Mat& a, const Mat&, Mat& r) { Mat::CreateRotationZ(a.M11, r); }},
      {"CreateFromAxisAngle", [](const Mat& a, const Mat& b) { return Mat::AngleAxis(b.M11, V(a.M11, a.M22, a.M33)); },
       [](const Mat& a, const Mat& b, Mat& r) { Mat::CreateFromAxisAngle(V(a.M11, a.M22, a.M33), b.M11, r); }},
  };
  // The samples cover a positive and a negative determinant, a rotation and a singular matrix. In
  // the last one the first two rows are parallel, so the look-at entry also meets a forward
  // parallel to up, where the two forms still have to agree.
  const std::vector<Mat> samples = {kGeneral, M(0.5, 0, 2, -1, 3, 0.25, 4, 1, -2), Mat::CreateRotationY(Radians(33)),
                                    M(1, 2, 3, 2, 4, 6, 7, 8, 9)};
  ExpectReferenceFormsAgree(cases, samples);
}

TEST(FixedPointMatrixForms, OperatorsMatchTheNamedOperations) {
  const Mat a = kGeneral;
  const Mat b = M(0.5, 0, 2, -1, 3, 0.25, 4, 1, -2);
  EXPECT_EQ(a * b, Mat::Multiply(a, b));
  EXPECT_EQ(a + b, Mat::Add(a, b));
  EXPECT_EQ(a - b, Mat::Add(a, Mat::Multiply(b, -F::One)));
  // Subtraction wraps like the entries: MIN_VALUE minus itself is zero.
  Mat extreme;
  // MIN_VALUE cannot be negated exactly, so a subtraction built on a saturating negation would
  // leave a non-zero entry here.
  extreme.M11 = F::FromRaw(F::MIN_VALUE);
  EXPECT_EQ(extreme - extreme, Mat::Zero);
}

}  // namespace
