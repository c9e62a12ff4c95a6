/*
 * Pins down the three-component fixed-point vector by exact results: named values, host
 * conversions, arithmetic, normalisation, angles and matrix transforms. Many cases fix the order
 * of rounding steps, since dividing each component and multiplying by a rounded reciprocal end one
 * raw step apart. Others fix what happens at the limits, such as zero divisors, squares that floor
 * to 0 and lengths that wrap. The last part compares operators and reference-writing forms with
 * the value-returning forms over shared samples, through the helper in GeometryTestSupport.h.
 */
#include "fixedpoint/FixedPointVector3.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixedpoint/ArgumentOutOfRangeError.h"
#include "fixedpoint/FixedPointMatrix.h"
#include "fixedpoint/FixedPointVector2.h"
#include "tests/fixedpoint/GeometryTestSupport.h"

namespace {

using namespace fixedpoint_test;
using F = FixedPoint64;
using V = FixedPointVector3;

constexpr std::int64_t kOne = F::ONE;

// Plain structs with x, y and z are enough for the conversions: the constructor takes either one,
// and ToVector3 and ToVector3Int return the type named as template argument.
struct HostFloat3 {
  float x, y, z;
};
struct HostInt3 {
  int x, y, z;
};

// ---- named values and construction ---------------------------------------------------------------

TEST(FixedPointVector3Values, NamedVectorsHaveTheirRaws) {
  struct Case {
    const char* name;
    V actual;
    V expected;
  };
  // The two limits mirror each other: MAX_VALUE - 1 is 2^63 - 2 and MIN_VALUE + 2 is its exact
  // negative. The raw values outside them, MIN_VALUE, MIN_VALUE + 1 and MAX_VALUE, are not part of
  // this range.
  const std::int64_t lo = F::MIN_VALUE + 2;
  const std::int64_t hi = F::MAX_VALUE - 1;
  // The named vectors are data members here, while the 2D vector offers them as functions, so zero
  // takes no parentheses.
  const Case cases[] = {
      {"zero", V::zero, RawV3(0, 0, 0)},
      {"one", V::one, RawV3(kOne, kOne, kOne)},
      {"left", V::left, RawV3(-kOne, 0, 0)},
      {"right", V::right, RawV3(kOne, 0, 0)},
      {"up", V::up, RawV3(0, kOne, 0)},
      {"down", V::down, RawV3(0, -kOne, 0)},
      {"back", V::back, RawV3(0, 0, -kOne)},
      {"forward", V::forward, RawV3(0, 0, kOne)},
      {"MinValue", V::MinValue, RawV3(lo, lo, lo)},
      {"MaxValue", V::MaxValue, RawV3(hi, hi, hi)},
      {"InternalZero", V::InternalZero, RawV3(0, 0, 0)},
      {"Arbitrary", V::Arbitrary, RawV3(kOne, kOne, kOne)},
      {"default", V(), RawV3(0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(FixedPointVector3Values, ConstructorsAndHostConversions) {
  EXPECT_EQ(V(3, -1, 0), RawV3(3 * kOne, -kOne, 0));
  EXPECT_EQ(V(F::Half), RawV3(kOne / 2, kOne / 2, kOne / 2));
  // Float conversion truncates toward zero: 1e-10 is below one raw step.
  EXPECT_EQ(V(HostFloat3{0.5f, -0.75f, 1e-10f}), RawV3(0x80000000, -0xC0000000LL, 0));
  // Whole numbers convert exactly, negative ones included.
  EXPECT_EQ(V(HostInt3{2, -3, 7}), V(2, -3, 7));

  // The way out rounds differently from the way in: integers are floored, so -0.5 becomes -1,
  // while the float constructor above truncates toward zero.
  const V v = RawV3(-kOne / 2, kOne / 2, 2 * kOne);
  const HostInt3 asInt = v.ToVector3Int<HostInt3>();  // floor: -0.5 gives -1
  EXPECT_EQ(asInt.x, -1);
  EXPECT_EQ(asInt.y, 0);
  EXPECT_EQ(asInt.z, 2);
  const HostFloat3 asFloat = v.ToVector3<HostFloat3>();
  // -0.5 and 2 are exact in float, so plain equality is enough.
  EXPECT_EQ(asFloat.x, -0.5f);
  EXPECT_EQ(asFloat.z, 2.0f);
  const std::array<float, 3> floats = V(D(1.0 / 3), 0, 0).ToFloats();
  EXPECT_EQ(floats[0], 0.33333334f);

  // Narrowing drops z, and widening a 2D vector sets z to 0, so a round trip loses the 3.
  const FixedPointVector2 flat = V(1, 2, 3).ToFixedPointVector2();
  EXPECT_EQ(flat, FixedPointVector2(F(1), F(2)));
}

TEST(FixedPointVector3Values, SetMakeZeroAndIndexer) {
  V v;
  v.Set(F(4), F(5), F(6));
  EXPECT_EQ(v, V(4, 5, 6));
  EXPECT_EQ(v[0], F(4));
  EXPECT_EQ(v[1], F(5));
  EXPECT_EQ(v[2], F(6));
  // The non-const indexer returns a reference, so the assignment changes the vector itself.
  v[1] = F(-9);
  EXPECT_EQ(v, V(4, -9, 6));

  // The indices just outside 0 to 2 on either side. A try block is used because the message is
  // checked as well as the type; FAIL is reached only if nothing was thrown.
  for (int bad : {3, -1}) {
    try {
      v[bad] = F(100);
      FAIL() << "index " << bad << " was accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Invalid Vector3d index!");
    }
    // Reading through a const reference selects the const indexer, which has its own range check
    // to prove.
    const V& constV = v;
    EXPECT_THROW((void)constV[bad], std::out_of_range);
  }
  EXPECT_EQ(v, V(4, -9, 6));  // a failed write changes nothing

  v.MakeZero();
  EXPECT_EQ(v, V::zero);
}

TEST(FixedPointVector3Values, TextEqualityAndHash) {
  EXPECT_EQ(V(D(1.5), F(-2), F(0)).ToString(), "(1.5, -2.0, 0.0)");

  EXPECT_TRUE(V(1, 2, 3).Equals(V(1, 2, 3)));
  EXPECT_FALSE(V(1, 2, 3).Equals(V(1, 2, 4)));
  // Equals takes other types and answers false: a 2D vector with the same x and y, a null, and the
  // integer 0 against the zero vector.
  EXPECT_FALSE(V(1, 2, 3).Equals(FixedPointVector2(F(1), F(2))));
  EXPECT_FALSE(V(1, 2, 3).Equals(nullptr));
  EXPECT_FALSE(V::zero.Equals(0));
  EXPECT_TRUE(V(1, 2, 3) != V(1, 2, 4));

  // XOR of the components' hashes: unit axes collide and permutations do not matter.
  EXPECT_EQ(V(1, 0, 0).GetHashCode(), V(0, 1, 0).GetHashCode());
  // Two components are wider than 32 bits and one is negative, so the whole raw value is in play.
  // The second vector holds the same three values rotated by one place.
  const V a = RawV3(0x123456789, -77, 0x7000000000001);
  EXPECT_EQ(a.GetHashCode(), RawV3(-77, 0x7000000000001, 0x123456789).GetHashCode());
  EXPECT_EQ(a.GetHashCode(), F::FromRaw(0x123456789).GetHashCode() ^ F::FromRaw(-77).GetHashCode() ^
                                 F::FromRaw(0x7000000000001).GetHashCode());
}

// ---- arithmetic ------------------------------------------------------------------------------------

TEST(FixedPointVector3Arithmetic, ComponentWiseOperations) {
  // These inputs are exact binary fractions, so the sums and products below carry no rounding, for
  // example -2 * 4.25 = -8.5.
  const V a(1, -2, 3);
  const V b = V(D(0.5), D(4.25), D(-1));
  EXPECT_EQ(a + b, V(D(1.5), D(2.25), D(2)));
  EXPECT_EQ(a - b, V(D(0.5), D(-6.25), D(4)));
  EXPECT_EQ(a * F(2), V(2, -4, 6));
  EXPECT_EQ(F(2) * a, V(2, -4, 6));
  EXPECT_EQ(-a, V(-1, 2, -3));
  EXPECT_EQ(V::Scale(a, b), V(D(0.5), D(-8.5), D(-3)));
  EXPECT_EQ(V::Min(a, b), V(D(0.5), D(-2), D(-1)));
  EXPECT_EQ(V::Max(a, b), V(D(1), D(4.25), D(3)));

  // Division rounds each component; 2 / 3 rounds up to raw 2863311531.
  EXPECT_EQ(V(2, 0, -2) / F(3), RawV3(2863311531, 0, -2863311531));
  // A zero divisor gives -1 in every component, whatever the vector.
  EXPECT_EQ(V::Divide(V(5, 0, -7), F(0)), V(-1, -1, -1));
  // Even 0 / 0 gives -1. The 2D vector instead multiplies by a reciprocal of -1, so there the zero
  // vector stays zero.
  EXPECT_EQ(V::zero / F(0), V(-1, -1, -1));

  // Abs and negation map MIN_VALUE to MaxValue.
  const V extreme = RawV3(F::MIN_VALUE, -kOne, kOne);
  // Plain two's complement negation would leave MIN_VALUE negative, and Abs would then return a
  // negative component.
  EXPECT_EQ(V::Abs(extreme), RawV3(F::MAX_VALUE - 1, kOne, kOne));
  EXPECT_EQ(-extreme, RawV3(F::MAX_VALUE - 1, kOne, -kOne));
  V negated = extreme;
  negated.Negate();
  EXPECT_EQ(negated, -extreme);

  V scaled = a;
  scaled.Scale(b);
  EXPECT_EQ(scaled, V::Scale(a, b));

  V first = a;
  V second = b;
  V::Swap(first, second);
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, a);
}

TEST(FixedPointVector3Arithmetic, DotCrossAndLengths) {
  const V a(1, 2, 3);
  const V b(4, -5, 6);
  EXPECT_EQ(V::Dot(a, b), F(12));
  EXPECT_EQ(a * b, F(12));
  // 2 * 6 - 3 * -5 = 27, 3 * 4 - 1 * 6 = 6 and 1 * -5 - 2 * 4 = -13. Swapping the operands would
  // flip all three signs.
  EXPECT_EQ(V::Cross(a, b), V(27, 6, -13));
  EXPECT_EQ(a % b, V(27, 6, -13));
  // Fixes the handedness: x cross y is +z, and the signs of SignedAngle below rest on it.
  EXPECT_EQ(V::Cross(V::right, V::up), V::forward);

  EXPECT_EQ(a.sqrMagnitude(), F(14));
  EXPECT_EQ(a.sqrMagnitudeXZ(), F(10));
  EXPECT_EQ(V(3, 4, 12).magnitude(), F(13));
  EXPECT_EQ(V::Distance(V(1, 1, 1), V(4, 5, 13)), F(13));
  // Only x and z count: the differences 3 and 4 give 5, and the gap of 107 in y is ignored.
  EXPECT_EQ(V::DistanceXZ(V(1, 100, 1), V(4, -7, 5)), F(5));

  // A squared length that wraps negative reaches Sqrt's argument error.
  EXPECT_THROW((void)V(50000, 0, 0).magnitude(), Drayfen::Math::FixedPoint::ArgumentOutOfRangeError);
}

TEST(FixedPointVector3Arithmetic, ZeroTestsUseTheSquaredLength) {
  EXPECT_TRUE(V::zero.IsZero());
  // Components below 2^16 raw square to 0.
  EXPECT_TRUE(RawV3(65535, -65535, 1000).IsZero());
  // 65536 squared is 2^32, which is exactly one raw step after scaling, while 65535 squared floors
  // to 0. Each square is floored before the sum: the two squares of 65535 above would reach a
  // whole step if added first.
  EXPECT_FALSE(RawV3(65536, 0, 0).IsZero());

  // 0.03 squares to 0.0009 and 0.04 to 0.0016, on either side of 0.001.
  EXPECT_TRUE(V(D(0.03), 0, 0).IsNearlyZero());
  EXPECT_FALSE(V(D(0.04), 0, 0).IsNearlyZero());
  // The threshold is the epsilon itself (raw 4294967), strictly less.
  EXPECT_TRUE(RawV3(135818786, 0, 0).IsNearlyZero());   // squares to raw 4294966
  EXPECT_FALSE(RawV3(135818787, 0, 0).IsNearlyZero());  // squares to raw 4294967
}

// ---- normalisation and derived operations ------------------------------------------------------------

TEST(FixedPointVector3Normalize, RoundsThroughTheReciprocalAndHasNoZeroGuard) {
  struct Case {
    const char* name;
    V input;
    V expected;
  };
  const Case cases[] = {
      // One / 5 rounds to raw 858993459, so 0.6 and 0.8 come out one step low.
      {"three-four", V(3, 4, 0), RawV3(2576980377, 3435973836, 0)},
      {"exact reciprocal", V(0, 0, -4), RawV3(0, 0, -kOne)},
      {"zero stays zero", V::zero, V::zero},
      // The squared length floors to 0: One / 0 = -1 negates the vector.
      {"tiny comes back negated", RawV3(1000, -65535, 30000), RawV3(-1000, 65535, -30000)},
  };
  // Four routes to the same result: static, member returning a copy, member changing the vector in
  // place, and reference form with input and output as one object. In the last, the length must be
  // known before any component is overwritten.
  for (const Case& c : cases) {
    EXPECT_EQ(V::Normalize(c.input), c.expected) << c.name;
    EXPECT_EQ(c.input.normalized(), c.expected) << c.name;
    V inPlace = c.input;
    inPlace.Normalize();
    EXPECT_EQ(inPlace, c.expected) << c.name;
    V aliased = c.input;
    V::Normalize(aliased, aliased);
    EXPECT_EQ(aliased, c.expected) << c.name;
  }
}

// 3 / 5 is 2576980377.6 raw and rounds up to 2576980378, where the reciprocal route of Normalize
// gives 2576980377. Replacing one by the other would shift results by a step.
TEST(FixedPointVector3Normalize, MoveTowardsDividesBeforeMultiplying) {
  // Each component is divided by the distance 5 and rounded, unlike the normalisation above.
  EXPECT_EQ(V::MoveTowards(V::zero, V(3, 4, 0), F::One), RawV3(2576980378, 3435973837, 0));
  // At or beyond the distance, or with nothing to move, the result is exactly the target.
  EXPECT_EQ(V::MoveTowards(V::zero, V(3, 4, 0), F(5)), V(3, 4, 0));
  EXPECT_EQ(V::MoveTowards(V::zero, V(3, 4, 0), F(9)), V(3, 4, 0));
  // Equal points have distance 0 and must return before the division. Otherwise each component
  // would be 0 / 0 = -1, times the step -3, and the result would be (4, 4, 4).
  EXPECT_EQ(V::MoveTowards(V(1, 1, 1), V(1, 1, 1), F(-3)), V(1, 1, 1));
  // A negative step moves away from the target.
  EXPECT_EQ(V::MoveTowards(V(1, 0, 0), V(1, 0, 4), F(-2)), V(1, 0, -2));
}

TEST(FixedPointVector3Normalize, ClampMagnitudeOnlyShortens) {
  // Shorter than the limit, so unchanged; the 2D form would stretch it to length 5.
  EXPECT_EQ(V::ClampMagnitude(V(1, 0, 0), F(5)), V(1, 0, 0));
  // Equal squared length: returned unchanged, not renormalised.
  EXPECT_EQ(V::ClampMagnitude(V(3, 4, 0), F(5)), V(3, 4, 0));
  // Longer: normalised (with its rounding) times maxLength.
  EXPECT_EQ(V::ClampMagnitude(V(6, 8, 0), F(5)), V::Normalize(V(6, 8, 0)) * F(5));
  // One / 10 rounds up to raw 429496730, so x ends 12 steps above 3 and y 16 above 4, inside the
  // tolerance of 32.
  EXPECT_TRUE(NearRaw(V::ClampMagnitude(V(6, 8, 0), F(5)), V(3, 4, 0), 32));
}

TEST(FixedPointVector3Normalize, ProjectLerpAndAngles) {
  // The dot product 2 over the squared length 4 gives 0.5, and times (2, 0, 0) that is (1, 0, 0).
  // The length of the normal cancels out.
  EXPECT_EQ(V::Project(V(1, 1, 5), V(2, 0, 0)), V(1, 0, 0));
  EXPECT_EQ(V::Project(V(1, 1, 5), V(D(0.03), 0, 0)), V::zero);  // squared normal below 0.001

  // Not clamped: 2 extrapolates.
  EXPECT_EQ(V::Lerp(V(1, 2, 3), V(2, 0, 3), F(2)), V(3, -2, 3));
  EXPECT_EQ(V::Lerp(V(1, 2, 3), V(2, 0, 3), F::Half), V(D(1.5), D(1), D(3)));

  // The normalised zero vector gives a dot product of 0: Acos(0) * Rad2Deg, just below 90.
  EXPECT_EQ(V::Angle(V(3, -1, 2), V::zero).RawValue(), 0x59FFFFFFFF);
  // Perpendicular axes give the same raw value as the zero vector above, so the result alone
  // cannot tell the two apart.
  EXPECT_EQ(V::Angle(V::right, V::up).RawValue(), 0x59FFFFFFFF);
  EXPECT_EQ(V::Angle(V(2, 0, 0), V(5, 0, 0)), F::Zero);

  // Parallel vectors have a zero cross product, so the sign falls back to positive. Only the sign
  // is asserted, as rounding in the normalisation may leave a small angle.
  EXPECT_GE(V::SignedAngle(V(1, 2, 3), V(2, 4, 6), V::up), F::Zero);
  EXPECT_EQ(V::SignedAngle(V::right, V::up, V::forward), V::Angle(V::right, V::up));
  // The sign comes from the axis against the cross product of the vectors: right cross up is
  // forward, which points away from back, so the angle turns negative.
  EXPECT_EQ(V::SignedAngle(V::right, V::up, V::back), -V::Angle(V::right, V::up));
  // A dot product of exactly zero keeps the positive sign.
  EXPECT_EQ(V::SignedAngle(V::right, V::up, V::right), V::Angle(V::right, V::up));
}

TEST(FixedPointVector3Transform, RowVectorTimesMatrixAndItsTranspose) {
  // Entries are given row by row. As a row vector, y = 1 * 2 + 2 * 1 = 4 and x stays 1; with the
  // transpose, x = 1 * 1 + 2 * 2 = 5 and y stays 2.
  const FixedPointMatrix shear = M(1, 2, 0, 0, 1, 0, 0, 0, 1);
  EXPECT_EQ(V::Transform(V(1, 2, 3), FixedPointMatrix::Identity), V(1, 2, 3));
  EXPECT_EQ(V::Transform(V(1, 2, 3), shear), V(1, 4, 3));
  V transposed;
  V::TransposedTransform(V(1, 2, 3), shear, transposed);
  EXPECT_EQ(transposed, V(5, 2, 3));

  // Both read the whole position before writing the result.
  V p(1, 2, 3);
  V::Transform(p, shear, p);
  EXPECT_EQ(p, V(1, 4, 3));
  // The call above overwrote p, so it is set again before the transposed form.
  p = V(1, 2, 3);
  V::TransposedTransform(p, shear, p);
  EXPECT_EQ(p, V(5, 2, 3));
}

// ---- value form against reference form, with the result aliasing an input ---------------------------

const std::vector<V>& Samples() {
  // Shared by the two tests below and built once on first use. The mix covers exact fractions, raw
  // values with no round decimal form, a wide spread of magnitudes and the raw limits, whose sums
  // and products wrap.
  static const std::vector<V> samples = {V(1, -2, 3), V(D(0.5), D(4.25), D(-1)), RawV3(123456789, -987654321, 5),
                                         V(-300, 7, D(0.001)), RawV3(F::MIN_VALUE, F::MAX_VALUE, 0)};
  return samples;
}

using BinaryCase = BinaryFormCase<V>;

TEST(FixedPointVector3Forms, ReferenceFormsMatchValueFormsWhenAliased) {
  // Each row holds a name, the value form and the reference form. Scalars are read from b, so a
  // result aliasing b overlays the vector the scalar came from.
  const std::vector<BinaryCase> cases = {
      {"Add", [](const V& a, const V& b) { return V::Add(a, b); },
       [](const V& a, const V& b, V& r) { V::Add(a, b, r); }},
      {"Subtract", [](const V& a, const V& b) { return V::Subtract(a, b); },
       [](const V& a, const V& b, V& r) { V::Subtract(a, b, r); }},
      {"Min", [](const V& a, const V& b) { return V::Min(a, b); },
       [](const V& a, const V& b, V& r) { V::Min(a, b, r); }},
      {"Max", [](const V& a, const V& b) { return V::Max(a, b); },
       [](const V& a, const V& b, V& r) { V::Max(a, b, r); }},
      {"Cross", [](const V& a, const V& b) { return V::Cross(a, b); },
       [](const V& a, const V& b, V& r) { V::Cross(a, b, r); }},
      {"Multiply by b.x", [](const V& a, const V& b) { return V::Multiply(a, b.x); },
       [](const V& a, const V& b, V& r) { V::Multiply(a, b.x, r); }},
      {"Divide by b.y", [](const V& a, const V& b) { return V::Divide(a, b.y); },
       [](const V& a, const V& b, V& r) { V::Divide(a, b.y, r); }},
      {"Negate a", [](const V& a, const V&) { return V::Negate(a); },
       [](const V& a, const V&, V& r) { V::Negate(a, r); }},
      {"Transform by rows a, b, a x b",
       [](const V& a, const V& b) {
         // The cross product supplies a third row from the same two inputs. In general such a
         // matrix mixes all components, whereas the shear above changes only one.
         const V c = V::Cross(a, b);
         return V::Transform(a, FixedPointMatrix(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z));
       },
       [](const V& a, const V& b, V& r) {
         // Must be computed before the call: r may be a or b, and a cross product taken afterwards
         // would use overwritten components.
         const V c = V::Cross(a, b);
         V::Transform(a, FixedPointMatrix(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z), r);
       }},
  };
  ExpectReferenceFormsAgree(cases, Samples());
}

// The expected side is the named operation, so this proves agreement, not the values themselves.
// Scalar multiplication is checked with the scalar on either side.
TEST(FixedPointVector3Forms, OperatorsAndDotReferenceMatchTheNamedOperations) {
  for (const V& a : Samples()) {
    for (const V& b : Samples()) {
      EXPECT_EQ(a + b, V::Add(a, b));
      EXPECT_EQ(a - b, V::Subtract(a, b));
      EXPECT_EQ(a % b, V::Cross(a, b));
      EXPECT_EQ(a * b, V::Dot(a, b));
      F dot;
      V::Dot(a, b, dot);
      EXPECT_EQ(dot, V::Dot(a, b));
      EXPECT_EQ(a * b.z, V::Multiply(a, b.z));
      EXPECT_EQ(b.z * a, V::Multiply(a, b.z));
      EXPECT_EQ(a / b.x, V::Divide(a, b.x));
      EXPECT_EQ(-a, V::Negate(a));
    }
  }
}

}  // namespace
