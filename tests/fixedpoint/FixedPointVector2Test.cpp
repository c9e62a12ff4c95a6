/*
 * Pins down the two-component fixed-point vector by exact results, including how it rounds, wraps
 * and divides by zero. Small fixed cases come first; the curve functions are then compared with
 * the scalar ones of FixedPointMath, and some cases set the 3D vector beside the 2D one where the
 * two round or clamp differently. The last part runs shared sample vectors through pairs of forms,
 * one returning its result and one writing it to a reference that may also be an input. No
 * tolerance is applied, so a changed order of rounding steps can fail a test by a single raw step.
 */
#include "fixedpoint/FixedPointVector2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixedpoint/ArgumentOutOfRangeError.h"
#include "fixedpoint/FixedPointMath.h"
#include "fixedpoint/FixedPointVector3.h"
#include "tests/fixedpoint/GeometryTestSupport.h"

namespace {

using namespace fixedpoint_test;
using Drayfen::Math::FixedPoint::FixedPointMath;
using F = FixedPoint64;
using V = FixedPointVector2;

// Raw steps in 1.0, which is 2^32: kOne / 2 is exactly one half, and raw 4294967295 is the nearest
// value below one.
constexpr std::int64_t kOne = F::ONE;

TEST(FixedPointVector2Values, NamedVectorsConstructionAndConversions) {
  struct Case {
    const char* name;
    V actual;
    V expected;
  };
  const Case cases[] = {
      {"zero", V::zero(), RawV2(0, 0)},      {"one", V::one(), RawV2(kOne, kOne)},
      {"right", V::right(), RawV2(kOne, 0)}, {"left", V::left(), RawV2(-kOne, 0)},
      {"up", V::up(), RawV2(0, kOne)},       {"down", V::down(), RawV2(0, -kOne)},
      {"default", V(), RawV2(0, 0)},         {"single value", V(F::Half), RawV2(kOne / 2, kOne / 2)},
  };
  // One assertion serves the whole table, so the name is what tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

  V v;
  v.Set(F(3), F(-4));
  EXPECT_EQ(v, V(F(3), F(-4)));
  EXPECT_EQ(V(F(1), F(2)).ToFixedPointVector3(), FixedPointVector3(1, 2, 0));
}

TEST(FixedPointVector2Values, TextEqualityAndAdditiveHash) {
  EXPECT_EQ(V2(1.5, -2).ToString(), "(1.5, -2.0)");

  EXPECT_TRUE(V2(1, 2).Equals(V2(1, 2)));
  EXPECT_FALSE(V2(1, 2).Equals(V2(1, 3)));
  // A 3D vector is unequal even though x and y match and z is 0, and nullptr is unequal even to
  // the zero vector.
  EXPECT_FALSE(V2(1, 2).Equals(FixedPointVector3(1, 2, 0)));
  EXPECT_FALSE(V2(0, 0).Equals(nullptr));
  EXPECT_TRUE(V2(1, 2) != V2(2, 1));

  // The integer part of the wrapping raw sum, not a XOR.
  struct Case {
    V v;
    int hash;
  };
  // 1.5 + 2.25 = 3.75 keeps 3, while -0.5 floors to -1 instead of truncating to 0. For (2, 3) a
  // XOR of the integer parts would give 1, not 5. In the last row MAX_VALUE + 1 wraps to
  // MIN_VALUE, whose upper 32 bits are 0x80000000.
  const Case cases[] = {
      {V2(1.5, 2.25), 3},
      {V2(-0.5, 0), -1},
      {V2(2, 3), 5},
      {RawV2(F::MAX_VALUE, 1), static_cast<int>(0x80000000u)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.GetHashCode(), c.hash) << ::testing::PrintToString(c.v);
}

TEST(FixedPointVector2Arithmetic, ProductsOfTwoVectorsDifferByForm) {
  // 1.5 * 2 = 3 and -2 * 0.25 = -0.5. Multiply and Scale keep these as a vector, while operator*
  // between two vectors adds them up to 2.5.
  const V a = V2(1.5, -2);
  const V b = V2(2, 0.25);
  EXPECT_EQ(V::Multiply(a, b), V2(3, -0.5));  // component-wise
  EXPECT_EQ(a * b, F(D(2.5)));                // dot product
  EXPECT_EQ(V::Scale(a, b), V2(3, -0.5));
  V scaled = a;
  scaled.Scale(b);
  EXPECT_EQ(scaled, V2(3, -0.5));
  EXPECT_EQ(a * F(2), V2(3, -4));
  EXPECT_EQ(F(2) * a, V2(3, -4));
  EXPECT_EQ(a + b, V2(3.5, -1.75));
  EXPECT_EQ(a - b, V2(-0.5, -2.25));
  // MIN_VALUE has no positive counterpart in 64 bits; its negation lands on MAX_VALUE - 1 instead
  // of wrapping back to MIN_VALUE.
  EXPECT_EQ(-RawV2(F::MIN_VALUE, kOne), RawV2(F::MAX_VALUE - 1, -kOne));

  // Component-wise division; a zero component gives -1 there.
  EXPECT_EQ(V2(3, 5) / V2(2, 0), V2(1.5, -1));
  EXPECT_EQ(V::Divide(V2(3, 5), V2(2, 0)), V2(1.5, -1));
}

TEST(FixedPointVector2Arithmetic, ScalarDivisionUsesTheRoundedReciprocal) {
  // 2 * (One / 3) is one step below the rounded quotient 2 / 3 of the 3D vector.
  EXPECT_EQ(V::Divide(V2(2, 0), F(3)).x.RawValue(), 2863311530);
  // One / 3 is 1431655765.33 raw and rounds down, so doubling it gives 2863311530. Dividing 2 by 3
  // directly gives 2863311530.67, which rounds up to 2863311531.
  EXPECT_EQ(FixedPointVector3::Divide(FixedPointVector3(2, 0, 0), F(3)).x.RawValue(), 2863311531);
  EXPECT_EQ((V2(2, 0) / F(3)).x.RawValue(), 2863311530);
  // A zero divider makes the factor -1: the vector is negated.
  const V v = V2(4.5, -3);
  // (4.5, -3) becomes (-4.5, 3). A zero component in a vector divisor acts differently: there 5 /
  // 0 gave -1, with the 5 lost.
  EXPECT_EQ(V::Divide(v, F(0)), -v);
  EXPECT_EQ(v / F(0), -v);
}

TEST(FixedPointVector2Arithmetic, SelectionAndClamp) {
  const V a = V2(1, 7);
  const V b = V2(3, -2);
  // Components are chosen one by one, so the result can mix both inputs and equal neither.
  EXPECT_EQ(V::Min(a, b), V2(1, -2));
  EXPECT_EQ(V::Max(a, b), V2(3, 7));
  // Max tested first, then min: min wins when min > max.
  EXPECT_EQ(V::Clamp(V2(5, 5), V2(3, 3), V2(1, 1)), V2(3, 3));
  EXPECT_EQ(V::Clamp(V2(-5, 9), V2(0, 0), V2(4, 4)), V2(0, 4));
  EXPECT_EQ(V::Clamp(V2(2, 3), V2(0, 0), V2(4, 4)), V2(2, 3));
}

TEST(FixedPointVector2Arithmetic, LengthsAndDistances) {
  EXPECT_EQ(V::Dot(V2(1, 2), V2(3, -4)), F(-5));
  EXPECT_EQ(V2(3, 4).sqrMagnitude(), F(25));
  EXPECT_EQ(V2(3, 4).LengthSquared(), F(25));
  EXPECT_EQ(V2(3, 4).magnitude(), F(5));
  EXPECT_EQ(V::DistanceSquared(V2(1, 1), V2(4, 5)), F(25));
  EXPECT_EQ(V::Distance(V2(1, 1), V2(4, 5)), F(5));
  // 40000 squared is 1.6e9 and still fits, but the sum of 3.2e9 passes the limit of about 2.147e9
  // and wraps negative, which the square root rejects.
  EXPECT_THROW((void)V2(40000, 40000).magnitude(), Drayfen::Math::FixedPoint::ArgumentOutOfRangeError);
}

TEST(FixedPointVector2Normalize, NoGuardAndClampMagnitudeAlwaysRescales) {
  struct Case {
    const char* name;
    V input;
    V expected;
  };
  // For (3, 4) the reciprocal of 5 rounds down to raw 858993459, and times 3 and 4 it gives the
  // expected raws. In the last row 65535 squared is 4294836225, below 2^32, so it floors to 0 and
  // so does the length. One / 0 = -1 then flips the signs. The zero vector meets the same factor
  // but has no sign to flip.
  const Case cases[] = {
      {"three-four", V2(3, 4), RawV2(2576980377, 3435973836)},
      {"zero stays zero", V::zero(), V::zero()},
      {"tiny comes back negated", RawV2(65535, -12), RawV2(-65535, 12)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(V::Normalize(c.input), c.expected) << c.name;
    EXPECT_EQ(c.input.normalized(), c.expected) << c.name;
    V inPlace = c.input;
    inPlace.Normalize();
    EXPECT_EQ(inPlace, c.expected) << c.name;
    V aliased = c.input;
    // Input and output are one object here, so the length has to be finished before either
    // component is overwritten.
    V::Normalize(aliased, aliased);
    EXPECT_EQ(aliased, c.expected) << c.name;
  }

  // Lengthens a shorter vector too (the 3D form only shortens).
  EXPECT_EQ(V::ClampMagnitude(V2(1, 0), F(5)), V2(5, 0));
  EXPECT_EQ(V::ClampMagnitude(V2(0, 0), F(5)), V2(0, 0));
  // The expected value is built from Normalize because it is not exactly (3, 4): One / 50 rounds
  // up to raw 85899346, and times 30 and 5 that gives 12884901900, 12 steps above 3.
  EXPECT_EQ(V::ClampMagnitude(V2(30, 40), F(5)), V::Normalize(V2(30, 40)) * F(5));
  EXPECT_EQ(FixedPointVector3::ClampMagnitude(FixedPointVector3(1, 0, 0), F(5)), FixedPointVector3(1, 0, 0));
}

TEST(FixedPointVector2Interpolation, LerpClampsAndLerpUnclampedExtrapolates) {
  const V a = V2(1, 2);
  const V b = V2(3, -2);
  // The amounts 1.5 and -1 are clamped to 1 and 0, so the results are the end points. Unclamped,
  // 1.5 gives x = 1 + 2 * 1.5 = 4 and y = 2 - 4 * 1.5 = -4.
  EXPECT_EQ(V::Lerp(a, b, D(1.5)), b);
  EXPECT_EQ(V::Lerp(a, b, F(-1)), a);
  EXPECT_EQ(V::Lerp(a, b, F::Half), V2(2, 0));
  EXPECT_EQ(V::LerpUnclamped(a, b, D(1.5)), V2(4, -4));
  EXPECT_EQ(V::LerpUnclamped(a, b, F(-1)), V2(-1, 6));
  // The 3D Lerp shares the name of the clamping 2D one but extrapolates, as LerpUnclamped does
  // here.
  EXPECT_EQ(FixedPointVector3::Lerp(FixedPointVector3(1, 2, 0), FixedPointVector3(3, -2, 0), D(1.5)),
            FixedPointVector3(4, -4, 0));
}

TEST(FixedPointVector2Interpolation, CurvesApplyTheScalarFunctionsPerComponent) {
  const V v1 = V2(0, 10);
  const V v2 = V2(1, -3);
  const V v3 = V2(2, 0.5);
  const V v4 = V2(3, 8);
  const V t1 = V2(0.25, -1);
  const V t2 = V2(4, 2);
  // Both sides make the same scalar calculation, rounding included, so exact equality holds even
  // for 0.3, which has no exact raw value. 1.7 covers an amount beyond the end of the curve.
  for (const double s : {0.0, 0.3, 0.5, 1.0, 1.7}) {
    const F amount = D(s);
    EXPECT_EQ(V::CatmullRom(v1, v2, v3, v4, amount), V(FixedPointMath::CatmullRom(v1.x, v2.x, v3.x, v4.x, amount),
                                                       FixedPointMath::CatmullRom(v1.y, v2.y, v3.y, v4.y, amount)))
        << s;
    EXPECT_EQ(V::Hermite(v1, t1, v2, t2, amount), V(FixedPointMath::Hermite(v1.x, t1.x, v2.x, t2.x, amount),
                                                    FixedPointMath::Hermite(v1.y, t1.y, v2.y, t2.y, amount)))
        << s;
    EXPECT_EQ(V::SmoothStep(v1, v2, amount),
              V(FixedPointMath::SmoothStep(v1.x, v2.x, amount), FixedPointMath::SmoothStep(v1.y, v2.y, amount)))
        << s;
  }
  // The curve runs between the two middle points: amount 0 gives the second and amount 1 the
  // third, while the outer two only shape it.
  EXPECT_EQ(V::CatmullRom(V2(0, 3), V2(1, 4), V2(2, 5), V2(3, 6), F::Zero), V2(1, 4));
  EXPECT_EQ(V::CatmullRom(V2(0, 3), V2(1, 4), V2(2, 5), V2(3, 6), F::One), V2(2, 5));
  // An amount of 2 is clamped to 1 and stops at the second value.
  EXPECT_EQ(V::SmoothStep(V2(0, 0), V2(1, 2), F(2)), V2(1, 2));
  // At amount 1 the Hermite curve ends on its second position and the tangents add nothing.
  EXPECT_EQ(V::Hermite(v1, t1, v2, t2, F::One), v2);
  // value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2.
  EXPECT_EQ(V::Barycentric(V2(1, 1), V2(3, 1), V2(1, 5), F::Half, D(0.25)), V2(2, 2));
}

TEST(FixedPointVector2Geometry, ReflectProjectAndAngle) {
  // The result is v - 2 * dot(v, n) * n. With n = (0, 1) the dot product is -1 and y goes from -1
  // to 1; with n = (0, 2) it is -2 and y moves by 8, up to 7.
  EXPECT_EQ(V::Reflect(V2(1, -1), V2(0, 1)), V2(1, 1));
  // The normal is not normalised: a normal of length 2 reflects four times as far.
  EXPECT_EQ(V::Reflect(V2(1, -1), V2(0, 2)), V2(1, 7));

  EXPECT_EQ(V::Project(V2(1, 1), V2(2, 0)), V2(1, 0));
  // 0.03 squares to 0.0009, short enough for the result to be the zero vector instead of (1, 0).
  EXPECT_EQ(V::Project(V2(1, 1), V2(0.03, 0)), V::zero());
  // The product comes before the division; the 3D form divides first and rounds differently.
  EXPECT_EQ(V::Project(V2(1, 1), V2(3, 0)), V2(1, 0));
  // Here 3 / 9 rounds down to raw 1431655765, and times 3 that is one step below 1. The 2D form
  // computes 3 * 3 / 9 and loses nothing.
  EXPECT_EQ(FixedPointVector3::Project(FixedPointVector3(1, 1, 0), FixedPointVector3(3, 0, 0)),
            RawV3(4294967295, 0, 0));
  // 3 * 3 / 18 is exactly 0.5. In the 3D form below, 3 / 18 rounds up to raw 715827883, and times
  // 3 that is one step above 0.5.
  EXPECT_EQ(V::Project(V2(1, 0), V2(3, 3)), V2(0.5, 0.5));
  EXPECT_EQ(FixedPointVector3::Project(FixedPointVector3(1, 0, 0), FixedPointVector3(3, 3, 0)),
            RawV3(2147483649, 2147483649, 0));

  // Exactly 90 degrees would be raw 0x5A00000000; the result is one step less. A zero vector is
  // therefore reported as perpendicular, not as an error.
  EXPECT_EQ(V::Angle(V2(3, -1), V::zero()).RawValue(), 0x59FFFFFFFF);
  EXPECT_EQ(V::Angle(V2(2, 0), V2(7, 0)), F::Zero);
}

// ---- value form against reference form, with the result aliasing an input ---------------------------

const std::vector<V>& Samples() {
  // Built on the first call and kept for the whole run, so references to its elements stay valid.
  // The zero x in the last sample sends the divisions through their zero-divisor path, and the raw
  // limits make sums wrap.
  static const std::vector<V> samples = {
      V2(1, -2), V2(0.5, 4.25), RawV2(123456789, -987654321), V2(-300, 0.001), RawV2(F::MIN_VALUE, F::MAX_VALUE),
      V2(0, 3)};
  return samples;
}

// One operation in both forms. Each callable takes three operands, so a single loop can drive all
// rows; an operation that needs fewer ignores the rest.
struct TernaryCase {
  std::string name;
  std::function<V(const V&, const V&, const V&)> value;
  std::function<void(const V&, const V&, const V&, V&)> reference;
};

TEST(FixedPointVector2Forms, ReferenceFormsMatchValueFormsWhenAliased) {
  const F s = D(0.375);
  // The scalar rows take their factor from b, so a result written to b lands on the vector that
  // supplied it. CatmullRom and Hermite need four vectors and get a twice, so aliasing a overlaps
  // two inputs at once.
  const std::vector<TernaryCase> cases = {
      {"Add", [](const V& a, const V& b, const V&) { return V::Add(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Add(a, b, r); }},
      {"Subtract", [](const V& a, const V& b, const V&) { return V::Subtract(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Subtract(a, b, r); }},
      {"Multiply", [](const V& a, const V& b, const V&) { return V::Multiply(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Multiply(a, b, r); }},
      {"Multiply scalar", [](const V& a, const V& b, const V&) { return V::Multiply(a, b.y); },
       [](const V& a, const V& b, const V&, V& r) { V::Multiply(a, b.y, r); }},
      {"Divide", [](const V& a, const V& b, const V&) { return V::Divide(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Divide(a, b, r); }},
      {"Divide scalar", [](const V& a, const V& b, const V&) { return V::Divide(a, b.x); },
       [](const V& a, const V& b, const V&, V& r) { V::Divide(a, b.x, r); }},
      {"Negate", [](const V& a, const V&, const V&) { return V::Negate(a); },
       [](const V& a, const V&, const V&, V& r) { V::Negate(a, r); }},
      {"Min", [](const V& a, const V& b, const V&) { return V::Min(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Min(a, b, r); }},
      {"Max", [](const V& a, const V& b, const V&) { return V::Max(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Max(a, b, r); }},
      {"Clamp", [](const V& a, const V& b, const V& c) { return V::Clamp(a, b, c); },
       [](const V& a, const V& b, const V& c, V& r) { V::Clamp(a, b, c, r); }},
      {"LerpUnclamped", [s](const V& a, const V& b, const V&) { return V::LerpUnclamped(a, b, s); },
       [s](const V& a, const V& b, const V&, V& r) { V::LerpUnclamped(a, b, s, r); }},
      {"Barycentric", [s](const V& a, const V& b, const V& c) { return V::Barycentric(a, b, c, s, -s); },
       [s](const V& a, const V& b, const V& c, V& r) { V::Barycentric(a, b, c, s, -s, r); }},
      {"CatmullRom", [s](const V& a, const V& b, const V& c) { return V::CatmullRom(a, b, c, a, s); },
       [s](const V& a, const V& b, const V& c, V& r) { V::CatmullRom(a, b, c, a, s, r); }},
      {"Hermite", [s](const V& a, const V& b, const V& c) { return V::Hermite(a, b, c, a, s); },
       [s](const V& a, const V& b, const V& c, V& r) { V::Hermite(a, b, c, a, s, r); }},
      {"SmoothStep", [s](const V& a, const V& b, const V&) { return V::SmoothStep(a, b, s); },
       [s](const V& a, const V& b, const V&, V& r) { V::SmoothStep(a, b, s, r); }},
      {"Reflect", [](const V& a, const V& b, const V&) { return V::Reflect(a, b); },
       [](const V& a, const V& b, const V&, V& r) { V::Reflect(a, b, r); }},
  };
  for (const TernaryCase& c : cases) {
    for (const V& a : Samples()) {
      for (const V& b : Samples()) {
        const V& third = Samples()[1];
        // Computed from untouched operands before any aliased call, and used to judge all four
        // reference calls below.
        const V expected = c.value(a, b, third);
        V separate;
        c.reference(a, b, third, separate);
        EXPECT_EQ(separate, expected) << c.name;
        // Work on a copy: a refers into the shared samples, and the call overwrites its operand. A
        // form that stored x before reading all it needs for y would differ from expected here.
        V first = a;
        c.reference(first, b, third, first);
        EXPECT_EQ(first, expected) << c.name << " into the first operand";
        V second = b;
        c.reference(a, second, third, second);
        EXPECT_EQ(second, expected) << c.name << " into the second operand";
        // For rows that ignore the third operand this is a plain call into a result that already
        // holds (0.5, 4.25), so old contents must not leak into the answer.
        V last = third;
        c.reference(a, b, last, last);
        EXPECT_EQ(last, expected) << c.name << " into the third operand";
      }
    }
  }
}

// Each operator or reference form is measured against its named counterpart, so this shows that
// they agree; the correct values are fixed by the tests above.
TEST(FixedPointVector2Forms, ScalarResultsAndOperatorsMatchTheNamedOperations) {
  for (const V& a : Samples()) {
    for (const V& b : Samples()) {
      F result;
      V::Dot(a, b, result);
      EXPECT_EQ(result, V::Dot(a, b));
      EXPECT_EQ(a * b, V::Dot(a, b));
      V::DistanceSquared(a, b, result);
      EXPECT_EQ(result, V::DistanceSquared(a, b));
      EXPECT_EQ(a + b, V::Add(a, b));
      EXPECT_EQ(a - b, V::Subtract(a, b));
      EXPECT_EQ(a / b, V::Divide(a, b));
      EXPECT_EQ(a / b.y, V::Divide(a, b.y));
      EXPECT_EQ(a * b.x, V::Multiply(a, b.x));
    }
  }
  // Distance is checked on one small pair outside the loop. With the raw limits among the samples,
  // a squared distance can wrap negative and make the square root throw.
  F distance;
  V::Distance(V2(1, 1), V2(4, 5), distance);
  EXPECT_EQ(distance, F(5));
}

}  // namespace
