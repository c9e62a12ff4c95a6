/*
 * Checks fixed-point quaternions: Hamilton products, construction from angles, conversion to and
 * from matrices, rotation of vectors and interpolation. Many results are compared raw for raw,
 * because the tests also pin rounding and the odd values that come from dividing by zero.
 * Identities that hold only approximately run over a shared list of rotations with a tolerance.
 * The matrix class serves as a second route to the same rotation, so a change of convention in
 * either class shows up here.
 */
#include "fixedpoint/FixedPointQuaternion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixedpoint/FixedPointMatrix.h"
#include "tests/fixedpoint/GeometryTestSupport.h"

namespace {

using namespace fixedpoint_test;
using F = FixedPoint64;
using Q4 = FixedPointQuaternion;
using V = FixedPointVector3;
using Mat = FixedPointMatrix;

constexpr std::int64_t kOne = F::ONE;

// A plain aggregate of four floats that serves as the target type of the ToQuaternion template.
struct HostQuaternion {
  float x, y, z, w;
};

// Angles are in degrees and in the order x, y, z, which the yaw-pitch-roll function calls pitch,
// yaw and roll.
Q4 Euler(double x, double y, double z) {
  return Q4::Euler(D(x), D(y), D(z));
}

// This flips w as well and so keeps the rotation, whereas Conjugate leaves w alone and gives the
// opposite rotation of a unit quaternion.
Q4 Negated(const Q4& q) {
  return Q4(-q.x, -q.y, -q.z, -q.w);
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const Q4& actual, const Q4& expected, std::int64_t tolerance) {
  if (NearRaw(actual, expected, tolerance) || NearRaw(actual, Negated(expected), tolerance)) {
    return ::testing::AssertionSuccess();
  }
  // Neither sign matched, so the comparison with the expected value as given is repeated to supply
  // the failure message.
  return NearRaw(actual, expected, tolerance);
}

// Rotations used by the identity tests: general, near-half-turn and single-axis ones.
const std::vector<Q4>& Rotations() {
  // The list is a local static, built on the first call from a running test, so it does not depend
  // on the order in which static objects of different source files are initialised.
  static const std::vector<Q4> rotations = {
      Euler(20, 30, 40), Euler(-75, 160, 10), Euler(0, 90, 0),   Euler(89, -45, -120),
      Euler(170, 5, -5), Euler(5, 175, 8),    Euler(-3, 4, 178), Q4::AngleAxis(D(123), V(1, 2, -2)),
      Q4::identity,
  };
  return rotations;
}

TEST(FixedPointQuaternionValues, DefaultIdentityTextAndConversion) {
  // The default value is all zeros, which is not a rotation; Q4::identity has w = 1.
  EXPECT_TRUE(SameRaw(Q4(), RawQ(0, 0, 0, 0)));
  EXPECT_TRUE(SameRaw(Q4::identity, RawQ(0, 0, 0, kOne)));
  EXPECT_EQ(Q4::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
  // The text shows one decimal place, so 0.375 prints as 0.4 and cannot be used to restore the
  // exact value.
  EXPECT_EQ(Q(0.375, -1.5, 0, 2).ToString(), "(0.4, -1.5, 0.0, 2.0)");

  Q4 q;
  q.Set(F(1), F(2), F(3), F(4));
  EXPECT_TRUE(SameRaw(q, Q(1, 2, 3, 4)));
  const HostQuaternion host = Q(0.5, -1, 0, 2).ToQuaternion<HostQuaternion>();
  EXPECT_EQ(host.x, 0.5f);
  EXPECT_EQ(host.y, -1.0f);
  EXPECT_EQ(host.w, 2.0f);
}

// ---- arithmetic ----------------------------------------------------------------------------------

TEST(FixedPointQuaternionArithmetic, ComponentWiseAndHamiltonProducts) {
  const Q4 a = Q(1, 2, 3, 4);
  const Q4 b = Q(-0.5, 0, 2, 1);
  EXPECT_TRUE(SameRaw(a + b, Q(0.5, 2, 5, 5)));
  EXPECT_TRUE(SameRaw(a - b, Q(1.5, 2, 1, 3)));
  EXPECT_TRUE(SameRaw(Q4::Multiply(a, D(0.5)), Q(0.5, 1, 1.5, 2)));
  // 1 * -0.5 + 2 * 0 + 3 * 2 + 4 * 1 = 9.5.
  EXPECT_EQ(Q4::Dot(a, b), F(D(9.5)));

  // Unit quaternions: i * j = k, j * i = -k.
  const Q4 i = Q(1, 0, 0, 0);
  const Q4 j = Q(0, 1, 0, 0);
  // These two products fix the order of the factors: swapping them inside Multiply would still
  // pass the sum checks but would flip the sign of z here.
  EXPECT_TRUE(SameRaw(i * j, Q(0, 0, 1, 0)));
  EXPECT_TRUE(SameRaw(j * i, Q(0, 0, -1, 0)));
  EXPECT_TRUE(SameRaw(i * i, Q(0, 0, 0, -1)));
  // (1, 2, 3, 4) * (-0.5, 0, 2, 1) worked out by hand.
  EXPECT_TRUE(SameRaw(a * b, Q(1 * 1 + 4 * -0.5 + 2 * 2 - 3 * 0, 4 * 0 + 2 * 1 + 3 * -0.5 - 1 * 2,
                               4 * 2 + 3 * 1 + 1 * 0 - 2 * -0.5, 4 * 1 - 1 * -0.5 - 2 * 0 - 3 * 2)));

  EXPECT_TRUE(SameRaw(Q4::Conjugate(a), Q(-1, -2, -3, 4)));
  // The negation of MIN_VALUE stops at MAX_VALUE - 1 instead of wrapping back to MIN_VALUE.
  EXPECT_TRUE(SameRaw(Q4::Conjugate(RawQ(F::MIN_VALUE, 0, 0, 1)), RawQ(F::MAX_VALUE - 1, 0, 0, 1)));
}

TEST(FixedPointQuaternionArithmetic, InverseAndNormalizeHaveNoZeroGuard) {
  // The squared length is 0 and its reciprocal comes out as -1, which still leaves zeros, so a
  // zero quaternion passes through without an exception.
  EXPECT_TRUE(SameRaw(Q4::Inverse(Q4()), Q4()));
  // The conjugate is divided by the squared length, not the length: 2 / 4 = 0.5.
  EXPECT_TRUE(SameRaw(Q4::Inverse(Q(0, 0, 0, 2)), Q(0, 0, 0, 0.5)));
  EXPECT_TRUE(SameRaw(Q4::Inverse(Q(0, 2, 0, 0)), Q(0, -0.5, 0, 0)));
  for (const Q4& q : Rotations()) {
    EXPECT_TRUE(NearRaw(q * Q4::Inverse(q), Q4::identity, kMicro)) << ::testing::PrintToString(q);
  }

  struct Case {
    const char* name;
    Q4 input;
    Q4 expected;
  };
  // The length of (0, 3, 0, 4) is 5, and 0.6 and 0.8 are cut down to whole raw units. In the tiny
  // case 65535 is the largest raw component whose square, shifted down by 32 bits, is still 0;
  // 65536 would give 1.
  const Case cases[] = {
      {"zero stays zero", Q4(), Q4()},
      {"three-four", Q(0, 3, 0, 4), RawQ(0, 2576980377, 0, 3435973836)},
      // The squared length floors to 0: One / 0 = -1 negates it.
      {"tiny comes back negated", RawQ(1000, 0, -65535, 20), RawQ(-1000, 0, 65535, -20)},
  };
  for (const Case& c : cases) {
    // Normalize changes the object in place, so it works on a copy of the constant input.
    Q4 q = c.input;
    q.Normalize();
    EXPECT_TRUE(SameRaw(q, c.expected)) << c.name << ": " << ::testing::PrintToString(q);
  }
}

// ---- construction from angles ----------------------------------------------------------------------

TEST(FixedPointQuaternionAngles, ExactValuesOfEulerAndAngleAxis) {
  struct Case {
    const char* name;
    Q4 actual;
    Q4 expected;
  };
  // The sine and cosine of 45 degrees are both raw 3037000499, and the AngleAxis result for 90
  // degrees is 1012 raw units above that. For the tiny axis, raw 2000000 times Deg2Rad is 34906,
  // whose square floors to 0; the factor -1 and the sine then give -24682.3, which rounds down to
  // -24683.
  const Case cases[] = {
      {"Euler(0, 90, 0)", Euler(0, 90, 0), RawQ(0, 3037000499, 0, 3037000499)},
      {"Euler(90, 0, 0)", Euler(90, 0, 0), RawQ(3037000499, 0, 0, 3037000499)},
      {"Euler(0, 0, 0)", Euler(0, 0, 0), RawQ(0, 0, 0, kOne)},
      // The axis is scaled by Deg2Rad before it is normalised, so it comes out slightly long.
      {"AngleAxis(90, right)", Q4::AngleAxis(F(90), V::right), RawQ(3037001511, 0, 0, 3037000499)},
      // A tiny axis scaled by Deg2Rad squares to 0 and the normalisation negates it.
      {"AngleAxis(90, tiny)", Q4::AngleAxis(F(90), RawV3(2000000, 0, 0)), RawQ(-24683, 0, 0, 3037000499)},
      {"Euler(vector)", Q4::Euler(V(90, 0, 0)), RawQ(3037000499, 0, 0, 3037000499)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameRaw(c.actual, c.expected)) << c.name << ": " << ::testing::PrintToString(c.actual);
  }

  Q4 ypr;
  Q4::CreateFromYawPitchRoll(F::Zero, F::Zero, F::Zero, ypr);
  EXPECT_TRUE(SameRaw(ypr, Q4::identity));
  // Euler(x, y, z) passes yaw = y, pitch = x, roll = z, each times Deg2Rad.
  Q4::CreateFromYawPitchRoll(F(40) * F::Deg2Rad, F(-25) * F::Deg2Rad, F(110) * F::Deg2Rad, ypr);
  // CreateFromYawPitchRoll takes radians with yaw first, so the Euler arguments x and y appear
  // swapped. The match is exact because both routes multiply by Deg2Rad in the same way.
  EXPECT_TRUE(SameRaw(ypr, Euler(-25, 40, 110)));
  EXPECT_TRUE(SameRaw(Q4::Euler(V(-25, 40, 110)), Euler(-25, 40, 110)));
}

TEST(FixedPointQuaternionAngles, EulerIsYawThenPitchThenRollAsHamiltonProducts) {
  const double triples[][3] = {{20, 30, 40}, {-75, 160, 10}, {89, -45, -120}, {170, 5, -5}};
  for (const auto& t : triples) {
    // A quaternion product applies its right factor first, so roll acts before pitch and pitch
    // before yaw. The matrix product for the same rotation is written in the reverse order.
    const Q4 composed = Euler(0, t[1], 0) * Euler(t[0], 0, 0) * Euler(0, 0, t[2]);
    EXPECT_TRUE(NearRaw(Euler(t[0], t[1], t[2]), composed, 16)) << t[0] << ", " << t[1] << ", " << t[2];
  }
}

TEST(FixedPointQuaternionAngles, EulerAnglesReadBack) {
  EXPECT_EQ(Q4::identity.eulerAngles(), V::zero);
  // Read-back is in degrees and only approximate. Here x comes out about 0.26 degrees too large,
  // while y in the next check is off by roughly 0.0001, so the errors of the axes are not alike.
  EXPECT_EQ(Euler(30, 0, 0).eulerAngles(), RawV3(129946637490, 0, 0));
  EXPECT_EQ(Euler(0, 30, 0).eulerAngles(), RawV3(0, 128849580818, 0));

  // One axis alone reads back with its sign (y within +-90); signed, not wrapped to [0, 360).
  struct Axis {
    const char* name;
    int index;
    double limit;
  };
  const Axis axes[] = {{"x", 0, 179}, {"y", 1, 89}, {"z", 2, 179}};
  for (const Axis& a : axes) {
    for (const double degrees : {-179.0, -120.0, -89.0, -45.0, -10.0, 5.0, 30.0, 60.0, 89.0, 135.0, 179.0}) {
      // Past the limit for y the same rotation reads back as another triple of angles, so those
      // inputs cannot be compared directly.
      if (degrees < -a.limit || degrees > a.limit) continue;
      V angles = V::zero;
      angles[a.index] = D(degrees);
      EXPECT_TRUE(NearRaw(Q4::Euler(angles).eulerAngles(), angles, kEulerReadBack)) << a.name << " " << degrees;
    }
  }

  // The quaternion and the matrix made from it read back the same angles (y by arc sine against
  // the matrix's arc tangent, so within the arc tangent's error).
  for (const Q4& q : Rotations()) {
    // The tolerance is tight for x and z and wide for y, the one angle that the two classes
    // compute by different functions.
    const V fromQuaternion = q.eulerAngles();
    const V fromMatrix = Mat::CreateFromQuaternion(q).eulerAngles();
    EXPECT_LE(RawDistance(fromQuaternion.x, fromMatrix.x), kMilli) << ::testing::PrintToString(q);
    EXPECT_LE(RawDistance(fromQuaternion.y, fromMatrix.y), kEulerReadBack) << ::testing::PrintToString(q);
    EXPECT_LE(RawDistance(fromQuaternion.z, fromMatrix.z), kMilli) << ::testing::PrintToString(q);
  }
}

// ---- rotation of vectors and the matrix form -----------------------------------------------------

TEST(FixedPointQuaternionRotation, RotatingAVectorMatchesTheMatrixMadeFromIt) {
  // Euler(0, 90, 0) turns right into about back.
  EXPECT_EQ(Euler(0, 90, 0) * V::right, RawV3(3, 0, -4294967293));
  // The identity must return the vector unchanged to the last raw unit, unlike the rotation above,
  // whose rounded sine leaves a residue of 3.
  EXPECT_EQ(Q4::identity * V(1, -2, 3), V(1, -2, 3));

  const V vectors[] = {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(3, -2, 5), V(D(0.25), 100, D(-7.5))};
  for (const Q4& q : Rotations()) {
    const Mat m = Mat::CreateFromQuaternion(q);
    for (const V& v : vectors) {
      // This ties the two conventions together: q * v and the transform of v by the matrix made
      // from q must turn the vector the same way. A transposed matrix would rotate backwards and
      // fail.
      EXPECT_TRUE(NearRaw(q * v, V::Transform(v, m), 512)) << ::testing::PrintToString(q);
    }
    // Rotations keep lengths.
    EXPECT_TRUE(NearRaw(V((q * V(3, -2, 5)).sqrMagnitude(), 0, 0), V(38, 0, 0), kMilli));
  }
}

TEST(FixedPointQuaternionRotation, MatrixRoundTripCoversEveryBranch) {
  // Trace > 0, then a dominant M11, M22 and M33 (rotations near half a turn about x, y and z).
  const Q4 cases[] = {Euler(20, 30, 40),
                      Q4::AngleAxis(F(170), V(1, D(0.2), D(0.1))),
                      Q4::AngleAxis(F(170), V(D(0.1), 1, D(0.2))),
                      Q4::AngleAxis(F(170), V(D(0.2), D(0.1), 1)),
                      Euler(180, 0, 0),
                      Euler(0, 180, 0),
                      Euler(0, 0, 180)};
  // Half turns are the hard cases for reading a quaternion out of a matrix: w is close to 0 and
  // the trace close to -1, so a formula that divides by w would lose its precision. The largest
  // diagonal entry supplies the divisor instead.
  for (const Q4& q : cases) {
    Q4 unit = q;
    // AngleAxis returns a slightly long quaternion, and a matrix made from it would not be a pure
    // rotation, so the length is corrected before the round trip.
    unit.Normalize();
    const Mat m = Mat::CreateFromQuaternion(unit);
    // The matrix is the same for q and -q, so the sign cannot be recovered and either one is
    // accepted.
    EXPECT_TRUE(SameRotation(Q4::CreateFromMatrix(m), unit, kMicro)) << ::testing::PrintToString(unit);
    Mat viaReference;
    Mat::CreateFromQuaternion(unit, viaReference);
    EXPECT_EQ(viaReference, m);
  }
  EXPECT_EQ(Mat::CreateFromQuaternion(Q4::identity), Mat::Identity);
}

TEST(FixedPointQuaternionRotation, LookAndFromToRotations) {
  EXPECT_TRUE(SameRaw(Q4::LookRotation(V::forward), Q4::identity));
  // None of these directions is parallel to V::up; for such a direction the cross product used
  // below would be zero and the check would say nothing.
  const V directions[] = {V(3, -2, 6), V(-1, D(0.5), D(-0.2)), V::right, V(0, -1, 1)};
  for (const V& f : directions) {
    const Q4 look = Q4::LookRotation(f);
    // Leaving out the second argument must mean V::up, with identical rounding.
    EXPECT_TRUE(SameRaw(look, Q4::LookRotation(f, V::up)));
    EXPECT_TRUE(NearRaw(look * V::forward, V::Normalize(f), 2 * kTableStep)) << ::testing::PrintToString(f);
    // The look rotation's up stays in the plane of up and forward, on the side of up.
    const V up = look * V::up;
    EXPECT_LE(RawDistance(V::Dot(V::Cross(V::up, f), up), F::Zero), 2 * kTableStep);
    EXPECT_GT(up.y, F::Zero);
  }

  EXPECT_TRUE(SameRaw(Q4::FromToRotation(V::right, V::right), Q4::identity));
  // Opposite directions leave the axis undefined, and the result is the zero quaternion, not some
  // half turn. Code that may meet opposite vectors has to handle this case before using the result
  // as a rotation.
  EXPECT_TRUE(SameRaw(Q4::FromToRotation(V::right, V::left), Q4()));  // opposite: zero
  // The second and third pairs are not unit vectors, so only directions may matter; the check
  // normalises both ends for that reason.
  const V pairs[][2] = {{V(1, 0, 0), V(0, 1, 0)}, {V(3, -2, 5), V(-1, 4, D(0.5))}, {V(0, 0, 2), V(1, 1, 1)}};
  for (const auto& p : pairs) {
    const Q4 q = Q4::FromToRotation(p[0], p[1]);
    EXPECT_TRUE(NearRaw(q * V::Normalize(p[0]), V::Normalize(p[1]), kTableStep)) << ::testing::PrintToString(p[1]);
    // The member form must replace the old value completely, with no trace of the identity it
    // starts from.
    Q4 set = Q4::identity;
    set.SetFromToRotation(p[0], p[1]);
    EXPECT_TRUE(SameRaw(set, q));
  }
}

// ---- interpolation ---------------------------------------------------------------------------------

TEST(FixedPointQuaternionInterpolation, SlerpEndPointsClampAndTheEqualRotationCase) {
  // The last pair negates its target, which makes the dot product negative and exercises the sign
  // flip inside Slerp.
  const Q4 pairs[][2] = {{Q4::identity, Euler(0, 90, 0)},
                         {Euler(20, 30, 40), Euler(-75, 160, 10)},
                         {Euler(10, 0, 0), Negated(Euler(50, 20, 0))}};
  for (const auto& p : pairs) {
    const Q4& a = p[0];
    const Q4& b = p[1];
    const Q4 end = Q4::Dot(a, b) < F::Zero ? Negated(b) : b;  // the shorter arc
    EXPECT_TRUE(NearRaw(Q4::Slerp(a, b, F::Zero), a, kMicro));
    EXPECT_TRUE(NearRaw(Q4::Slerp(a, b, F::One), end, kMicro));
    // The amount is clamped to 0 through 1, so values outside that range give the end results
    // exactly rather than overshooting.
    EXPECT_TRUE(SameRaw(Q4::Slerp(a, b, F(2)), Q4::Slerp(a, b, F::One)));
    EXPECT_TRUE(SameRaw(Q4::Slerp(a, b, F(-1)), Q4::Slerp(a, b, F::Zero)));
  }
  EXPECT_TRUE(NearRaw(Q4::Slerp(Q4::identity, Euler(0, 90, 0), F::Half), Euler(0, 45, 0), kTableStep));

  // Equal rotations: theta 0, One / Sin(0) = -1 and both terms 0 give the zero quaternion.
  for (const double t : {0.0, 0.5, 1.0}) {
    // Even t = 0 does not return the input here, so Slerp between identical rotations cannot be
    // used without a check by the caller.
    EXPECT_TRUE(SameRaw(Q4::Slerp(Q4::identity, Q4::identity, D(t)), Q4())) << t;
  }
}

TEST(FixedPointQuaternionInterpolation, RotateTowardsStepsOrArrives) {
  const Q4 target = Euler(0, 90, 0);
  // The step is a limit in degrees. The rotations are 90 degrees apart, so a step of 200 arrives
  // and returns the target itself, with no interpolation error.
  EXPECT_TRUE(SameRaw(Q4::RotateTowards(Q4::identity, target, F(200)), target));
  // A negated target is the same rotation: the un-negated one comes back.
  EXPECT_TRUE(SameRaw(Q4::RotateTowards(Q4::identity, Negated(target), F(200)), target));
  // A turn of 10 degrees about y has the half angle 5, with sine 0.0871557 and cosine 0.9961947.
  EXPECT_TRUE(NearRaw(Q4::RotateTowards(Q4::identity, target, F(10)), Q(0, 0.0871557, 0, 0.9961947), kTableStep));
  EXPECT_TRUE(NearRaw(Q4::RotateTowards(Q4::identity, target, F(10)), Euler(0, 10, 0), kTableStep));

  // Arrives exactly once delta * Deg2Rad reaches twice Acos(|Dot|).
  const Q4 from = Euler(20, 30, 40);
  const Q4 to = Negated(Euler(25, 50, 30));
  const F theta = F::Acos(F::Abs(Q4::Dot(from, to)));
  // The rotation angle is twice theta. The extra thousandth of a degree outweighs the rounding of
  // the division and of Deg2Rad, so the step is certain to reach the target.
  const F enough = (theta * 2) / F::Deg2Rad + F::FromRaw(kOne / 1000);
  EXPECT_TRUE(SameRaw(Q4::RotateTowards(from, to, enough), Negated(to)));
  // One degree less falls short, so the result is an interpolated rotation and not the target.
  EXPECT_FALSE(SameRaw(Q4::RotateTowards(from, to, enough - F(1)), Negated(to)));

  // The step must be strictly below twice theta: at exact equality the target comes back as is.
  bool hitEquality = false;
  // The loop looks for a step whose product with Deg2Rad equals the full angle to the raw unit,
  // because only equality separates a strict comparison from a non-strict one.
  for (int i = 0; i < 200 && !hitEquality; ++i) {
    const Q4 end = Euler(3 + i, 40 - i, 7);
    const F twiceTheta = F::Acos(F::Abs(Q4::Dot(from, end))) * 2;
    // This is a division rounded up: the smallest raw delta whose product with Deg2Rad reaches the
    // angle. Deg2Rad is below one, so a raw step of delta moves the product by less than one raw
    // unit and equality can be hit. The shifted angle exceeds 64 bits from half a radian on, hence
    // Int128.
    const F delta = Raw(static_cast<std::int64_t>(
        ((static_cast<Int128>(twiceTheta.RawValue()) << 32) + F::Deg2Rad.RawValue() - 1) / F::Deg2Rad.RawValue()));
    if (delta * F::Deg2Rad != twiceTheta) continue;
    hitEquality = true;
    const Q4 shorter = Q4::Dot(from, end) < F::Zero ? Negated(end) : end;
    // The comparison is exact because an interpolated result would carry rounding errors, while
    // the direct return has none.
    EXPECT_TRUE(SameRaw(Q4::RotateTowards(from, end, delta), shorter)) << i;
  }
  // Without this check the test would pass even if no candidate had reached the comparison.
  EXPECT_TRUE(hitEquality);

  // Equal rotations with a negative step reach the theta-0 case: zero.
  EXPECT_TRUE(SameRaw(Q4::RotateTowards(Q4::identity, Q4::identity, F(-5)), Q4()));
}

TEST(FixedPointQuaternionInterpolation, LerpNormalisesWithoutSignCorrection) {
  // Half of (0, 0, 0, 1) plus half of (0, 0, 0, -1) is zero, and normalising leaves it zero. Slerp
  // would flip one side first; Lerp must not start doing so unnoticed.
  EXPECT_TRUE(SameRaw(Q4::Lerp(Q4::identity, Q(0, 0, 0, -1), F::Half), Q4()));
  const Q4 a = Euler(10, 0, 0);
  const Q4 b = Euler(0, 60, 0);
  EXPECT_TRUE(SameRaw(Q4::Lerp(a, b, F(2)), Q4::Lerp(a, b, F::One)));
  EXPECT_TRUE(SameRaw(Q4::Lerp(a, b, F(-1)), Q4::Lerp(a, b, F::Zero)));
  // The unclamped form really extrapolates at 2, where Lerp stops at the end point.
  EXPECT_FALSE(SameRaw(Q4::LerpUnclamped(a, b, F(2)), Q4::Lerp(a, b, F(2))));
  // This repeats the computation by hand: weigh both inputs, add them, then normalise. The exact
  // match means that the order of these steps matters, since each one rounds.
  Q4 half = Q4::Multiply(a, F::Half) + Q4::Multiply(b, F::Half);
  half.Normalize();
  EXPECT_TRUE(SameRaw(Q4::Lerp(a, b, F::Half), half));
  EXPECT_TRUE(NearRaw(Q4::LerpUnclamped(a, b, F::One), b, kMicro));
}

TEST(FixedPointQuaternionInterpolation, AngleBetweenRotations) {
  // Acos near 1 is steep and its table correction is coarse: small angles err up to ~0.02 degree.
  const std::int64_t tolerance = 50 * kMilli;
  // Equal rotations are exact despite the wide tolerance below, because the dot product is exactly
  // 1.
  EXPECT_EQ(Q4::Angle(Q4::identity, Q4::identity), F::Zero);
  const double degrees[] = {10, 45, 90, 135, 170, 270, -60};
  for (const double d : degrees) {
    // Angle reports the smaller turn between 0 and 180 degrees and drops the direction, so 270 is
    // expected as 90 and -60 as 60.
    const double expected = d > 180 ? 360 - d : (d < 0 ? -d : d);
    const F angle = Q4::Angle(Q4::identity, Euler(0, d, 0));
    EXPECT_LE(angle, F(180));
    EXPECT_LE(RawDistance(angle, D(expected)), tolerance) << d;
  }
  EXPECT_LE(RawDistance(Q4::Angle(Euler(0, 20, 0), Euler(0, 70, 0)), F(50)), tolerance);
}

// ---- value form against reference form, with the result aliasing an input ---------------------------

using BinaryCase = BinaryFormCase<Q4>;

TEST(FixedPointQuaternionForms, ReferenceFormsMatchValueFormsWhenAliased) {
  // Both arguments matter even for the scalar entry, whose factor b.y is read out of the second
  // quaternion and would be overwritten if the result aliases it.
  const std::vector<BinaryCase> cases = {
      {"Add", [](const Q4& a, const Q4& b) { return Q4::Add(a, b); },
       [](const Q4& a, const Q4& b, Q4& r) { Q4::Add(a, b, r); }},
      {"Subtract", [](const Q4& a, const Q4& b) { return Q4::Subtract(a, b); },
       [](const Q4& a, const Q4& b, Q4& r) { Q4::Subtract(a, b, r); }},
      {"Multiply", [](const Q4& a, const Q4& b) { return Q4::Multiply(a, b); },
       [](const Q4& a, const Q4& b, Q4& r) { Q4::Multiply(a, b, r); }},
      {"Multiply scalar", [](const Q4& a, const Q4& b) { return Q4::Multiply(a, b.y); },
       [](const Q4& a, const Q4& b, Q4& r) { Q4::Multiply(a, b.y, r); }},
      {"CreateFromMatrix", [](const Q4& a, const Q4&) { return Q4::CreateFromMatrix(Mat::CreateFromQuaternion(a)); },
       [](const Q4& a, const Q4&, Q4& r) { Q4::CreateFromMatrix(Mat::CreateFromQuaternion(a), r); }},
      {"CreateFromYawPitchRoll",
       [](const Q4& a, const Q4& b) {
         // The value form goes through a separate object, so it shows the result without aliasing.
         // The reference form may write to the very quaternion that its angles a.x and a.y came
         // from.
         Q4 fresh;
         Q4::CreateFromYawPitchRoll(a.x, b.x, a.y, fresh);
         return fresh;
       },
       [](const Q4& a, const Q4& b, Q4& r) { Q4::CreateFromYawPitchRoll(a.x, b.x, a.y, r); }},
  };
  // Two samples are not of unit length, so the matrix made from them is no pure rotation; the two
  // forms still have to agree on it bit for bit.
  const std::vector<Q4> samples = {Q(1, 2, 3, 4), Euler(20, 30, 40), Q(-0.5, 0, 2, 1), Euler(170, 5, -5)};
  // SameRaw is passed as the comparison, so the forms must match in each raw component and not
  // merely describe the same rotation.
  ExpectReferenceFormsAgree(cases, samples, SameRaw);
}

TEST(FixedPointQuaternionForms, OperatorsMatchTheNamedOperations) {
  const Q4 a = Q(1, 2, 3, 4);
  const Q4 b = Euler(20, 30, 40);
  EXPECT_TRUE(SameRaw(a + b, Q4::Add(a, b)));
  EXPECT_TRUE(SameRaw(a - b, Q4::Subtract(a, b)));
  EXPECT_TRUE(SameRaw(a * b, Q4::Multiply(a, b)));
  Q4 q;
  Q4::CreateFromYawPitchRoll(D(0.5), D(-0.25), D(1), q);
  // The matrix form must equal the route through the quaternion exactly, so a change to the
  // angles, their order or the rounding has to be made in both classes together.
  EXPECT_EQ(Mat::CreateFromYawPitchRoll(D(0.5), D(-0.25), D(1)), Mat::CreateFromQuaternion(q));
}

}  // namespace
