// Compound formulas round every product on its own, so their grouping is part of the result.
// These cases use inputs with full fraction bits, where another grouping changes the last bits,
// and compare against the formulas evaluated with plain 128-bit integer arithmetic.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fixedpoint/FixedPoint.h"
#include "tests/fixedpoint/GeometryTestSupport.h"

namespace {

using namespace fixedpoint_test;
using F = FixedPoint64;
using Mat = FixedPointMatrix;
using Q4 = FixedPointQuaternion;
using V = FixedPointVector3;

// The floored, wrapping fixed-point product and the wrapping sum, on raw values.
std::int64_t Mul(std::int64_t a, std::int64_t b) {
  // Both operands widen to 128 bits before multiplying, so no high bits are lost, and the shift
  // rounds towards minus infinity: raw -1 times raw 1 gives -1, not 0. The cast then keeps the low
  // 64 bits.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>((static_cast<Int128>(a) * b) >> 32));
}
std::int64_t Add(std::int64_t a, std::int64_t b) {
  // The sum goes through unsigned because signed overflow is undefined in C++. Wrapping sums give
  // the same result in any order, so in the formulas below only the products and their grouping
  // can change the last bits.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t Sub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
std::int64_t Div(std::int64_t a, std::int64_t b) {
  // Division goes through the library's own operator, so an expected value built with it checks
  // which operands are divided and when, not the quotient itself.
  return (F::FromRaw(a) / F::FromRaw(b)).RawValue();
}
std::int64_t R(F v) {
  return v.RawValue();
}

struct RawCase {
  const char* name;
  std::int64_t actual;
  std::int64_t expected;
};

void ExpectCases(const std::vector<RawCase>& cases) {
  for (const RawCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Entries with many fraction bits.
const Mat kM(Raw(5700000001), Raw(-2900000003), Raw(1300000007), Raw(810000011), Raw(6100000013), Raw(-3300000017),
             Raw(-2200000019), Raw(1700000023), Raw(7300000029));

TEST(GeometryGrouping, DeterminantAndInverseMultiplyLeftToRight) {
  const Mat& m = kM;
  const std::int64_t m11 = R(m.M11), m12 = R(m.M12), m13 = R(m.M13), m21 = R(m.M21), m22 = R(m.M22), m23 = R(m.M23),
                     m31 = R(m.M31), m32 = R(m.M32), m33 = R(m.M33);
  // The inputs are sensitive: the other grouping of one term differs.
  ASSERT_NE(Mul(Mul(m11, m22), m33), Mul(m11, Mul(m22, m33)));

  // Each triple product is floored twice, first for the left pair and then for its product with
  // the third factor, so the pairs must stay as written.
  const std::int64_t det =
      Sub(Sub(Sub(Add(Add(Mul(Mul(m11, m22), m33), Mul(Mul(m12, m23), m31)), Mul(Mul(m13, m21), m32)),
                  Mul(Mul(m31, m22), m13)),
              Mul(Mul(m32, m23), m11)),
          Mul(Mul(m33, m21), m12));

  // Scaling the left factor before the first product keeps ten more fraction bits through the
  // flooring. The largest entry becomes about 7.5e12 raw, far inside 64 bits.
  const auto k = [](std::int64_t v) { return v * 1024; };
  const std::int64_t scaledDet =
      Sub(Add(Add(Sub(Sub(Mul(Mul(k(m11), m22), m33), Mul(Mul(k(m11), m23), m32)), Mul(Mul(k(m12), m21), m33)),
                  Mul(Mul(k(m12), m23), m31)),
              Mul(Mul(k(m13), m21), m32)),
          Mul(Mul(k(m13), m22), m31));
  // The cofactors carry the same factor of 1024 as scaledDet, so it cancels in the quotient.
  const std::int64_t c12 = Sub(Mul(k(m13), m32), Mul(k(m12), m33));
  const std::int64_t c23 = Sub(Mul(k(m13), m21), Mul(k(m23), m11));
  const std::int64_t c31 = Sub(Mul(k(m21), m32), Mul(k(m22), m31));

  // Invert is expected to multiply unscaled cofactors by one rounded reciprocal, while Inverse
  // divides each scaled cofactor, so their last bits may differ.
  const std::int64_t inv = Div(F::ONE, det);
  Mat inverted;
  Mat::Invert(m, inverted);
  const Mat inverse = Mat::Inverse(m);
  ExpectCases({
      {"Determinant", R(m.Determinant()), det},
      {"Inverse M12", R(inverse.M12), Div(c12, scaledDet)},
      {"Inverse M23", R(inverse.M23), Div(c23, scaledDet)},
      {"Inverse M31", R(inverse.M31), Div(c31, scaledDet)},
      {"Invert M11", R(inverted.M11), Mul(Sub(Mul(m22, m33), Mul(m23, m32)), inv)},
      {"Invert M32", R(inverted.M32), Mul(Sub(Mul(m12, m31), Mul(m11, m32)), inv)},
  });
}

TEST(GeometryGrouping, MatrixEulerAnglesAndAxisAngle) {
  const Mat& m = kM;
  const V angles = m.eulerAngles();
  const F root = F::Sqrt(F::FromRaw(Add(Mul(R(m.M32), R(m.M32)), Mul(R(m.M33), R(m.M33)))));
  const std::int64_t ay = Mul(R(F::Atan2(-m.M31, root)), R(F::Rad2Deg));

  const V axis(Raw(1234567891), Raw(-987654321), Raw(3456789012));
  const F angle = Raw(5123456789);
  Mat rotation;
  Mat::CreateFromAxisAngle(axis, angle, rotation);
  const std::int64_t x = R(axis.x), y = R(axis.y), z = R(axis.z);
  const std::int64_t s = R(F::Sin(angle)), c = R(F::Cos(angle));
  const std::int64_t xx = Mul(x, x), xy = Mul(x, y), yz = Mul(y, z);
  // Negation comes after the product: flooring 1.5 raw steps and negating gives -1, whereas
  // flooring -1.5 gives -2. M21 and M23 subtract c times the product instead of multiplying by 1 -
  // c, which can round differently.
  ExpectCases({
      {"eulerAngles x", R(angles.x), -Mul(R(F::Atan2(m.M32, m.M33)), R(F::Rad2Deg))},
      {"eulerAngles y", R(angles.y), -ay},
      {"AxisAngle M11", R(rotation.M11), Add(xx, Mul(c, Sub(F::ONE, xx)))},
      {"AxisAngle M21", R(rotation.M21), Sub(Sub(xy, Mul(c, xy)), Mul(s, z))},
      {"AxisAngle M23", R(rotation.M23), Add(Sub(yz, Mul(c, yz)), Mul(s, x))},
  });
}

TEST(GeometryGrouping, QuaternionFromAnglesAndVectorRotation) {
  const F yaw = Raw(3123456789), pitch = Raw(-1987654321), roll = Raw(4567891234);
  Q4 q;
  Q4::CreateFromYawPitchRoll(yaw, pitch, roll, q);
  // The shift halves and rounds down, so the pitch -1987654321 becomes -993827161, where division
  // by 2 would give -993827160.
  const std::int64_t r = R(roll) >> 1, p = R(pitch) >> 1, h = R(yaw) >> 1;
  const std::int64_t sr = R(F::Sin(Raw(r))), cr = R(F::Cos(Raw(r))), sp = R(F::Sin(Raw(p))), cp = R(F::Cos(Raw(p))),
                     sy = R(F::Sin(Raw(h))), cy = R(F::Cos(Raw(h)));
  ASSERT_NE(Mul(Mul(cy, sp), cr), Mul(cy, Mul(sp, cr)));

  const V v(Raw(7123456789), Raw(-2345678901), Raw(999999937));
  const V rotated = q * v;
  const std::int64_t x = R(q.x), y = R(q.y), z = R(q.z), w = R(q.w);
  // One factor is doubled before the product, so the floor acts on the doubled value: 1.5 raw
  // steps give 3, while doubling afterwards gives 2.
  const std::int64_t yy = Mul(y, y * 2), zz = Mul(z, z * 2), xy = Mul(x, y * 2), xz = Mul(x, z * 2), wy = Mul(w, y * 2),
                     wz = Mul(w, z * 2);
  const std::int64_t rx =
      Add(Add(Mul(Sub(F::ONE, Add(yy, zz)), R(v.x)), Mul(Sub(xy, wz), R(v.y))), Mul(Add(xz, wy), R(v.z)));

  const V euler = q.eulerAngles();
  const std::int64_t t0 = Add(Mul(Add(Mul(y, y), Mul(z, z)), -2 * F::ONE), F::ONE);
  const std::int64_t t1 = Mul(Sub(Mul(x, y), Mul(w, z)), 2 * F::ONE);
  const std::int64_t t3 = Mul(Sub(Mul(y, z), Mul(w, x)), 2 * F::ONE);
  const std::int64_t t4 = Add(Mul(Add(Mul(x, x), Mul(y, y)), -2 * F::ONE), F::ONE);
  std::int64_t t2 = Mul(Add(Mul(x, z), Mul(w, y)), -2 * F::ONE);
  // Rounding can carry the sine slightly past 1 or -1, where the arc sine has no value, so it is
  // clamped first.
  t2 = t2 > F::ONE ? F::ONE : (t2 < -F::ONE ? -F::ONE : t2);

  const F degrees = Raw(171798691840 + 12345);  // about 40 degrees
  const Q4 aa = Q4::AngleAxis(degrees, V::up);
  // Degrees become radians first and are halved second, with a floor after each step; halving
  // first can change the last bit.
  const std::int64_t half = Mul(Mul(R(degrees), R(F::Deg2Rad)), F::HALF);
  ExpectCases({
      {"x", R(q.x), Add(Mul(Mul(cy, sp), cr), Mul(Mul(sy, cp), sr))},
      {"y", R(q.y), Sub(Mul(Mul(sy, cp), cr), Mul(Mul(cy, sp), sr))},
      {"z", R(q.z), Sub(Mul(Mul(cy, cp), sr), Mul(Mul(sy, sp), cr))},
      {"w", R(q.w), Add(Mul(Mul(cy, cp), cr), Mul(Mul(sy, sp), sr))},
      {"rotated x", R(rotated.x), rx},
      {"eulerAngles x", R(euler.x), -Mul(R(F::Atan2(Raw(t3), Raw(t4))), R(F::Rad2Deg))},
      {"eulerAngles y", R(euler.y), -Mul(R(F::Asin(Raw(t2))), R(F::Rad2Deg))},
      {"eulerAngles z", R(euler.z), -Mul(R(F::Atan2(Raw(t1), Raw(t0))), R(F::Rad2Deg))},
      {"AngleAxis w", R(aa.w), R(F::Cos(Raw(half)))},
  });
}

TEST(GeometryGrouping, QuaternionAngleDoublesBeforeConverting) {
  const Q4 a = Q4::Euler(Raw(171798691841), Raw(-85899345921), Raw(42949672963));
  const Q4 b = Q4::Euler(Raw(-64421509432), Raw(128849018887), Raw(21474836489));
  const Q4 q = b * Q4::Inverse(a);
  const std::int64_t acos = R(F::Acos(q.w));
  // Doubling first gives the same value or one raw step more, depending on whether the dropped
  // fraction reaches half a step. This confirms that the inputs tell the two orders apart.
  ASSERT_NE(Mul(acos * 2, R(F::Rad2Deg)), Mul(acos, R(F::Rad2Deg)) * 2);
  std::int64_t expected = Mul(acos * 2, R(F::Rad2Deg));
  // Twice the arc cosine can reach 360 degrees, so the angle is folded to the shorter way round:
  // 200 becomes 160.
  if (expected > (std::int64_t{180} << 32)) expected = (std::int64_t{360} << 32) - expected;
  EXPECT_EQ(R(Q4::Angle(a, b)), expected);
}

TEST(GeometryGrouping, SlerpBodyAndMatrixToQuaternion) {
  const Q4 from = Q4::Euler(Raw(171798691841), Raw(-85899345921), Raw(42949672963));
  const Q4 to = Q4::Euler(Raw(-64424509441), Raw(128849018887), Raw(21474836489));
  const F t = Raw(1234567891);
  const F d = Q4::Dot(from, to);
  // The expected weights contain no sign change for a negative dot product, so the inputs must
  // keep it positive.
  ASSERT_GT(d, F::Zero);
  const F theta = F::Acos(d);
  const std::int64_t s1 = R(F::Sin(F::FromRaw(Mul(Sub(F::ONE, R(t)), R(theta)))));
  const std::int64_t s2 = R(F::Sin(F::FromRaw(Mul(R(t), R(theta)))));
  // The reciprocal is rounded once and multiplies the finished sum; applying it to each weight
  // would floor in other places.
  const std::int64_t inv = Div(F::ONE, R(F::Sin(theta)));
  const Q4 slerp = Q4::Slerp(from, to, t);

  const Mat m = Mat::CreateFromQuaternion(from);
  const Q4 back = Q4::CreateFromMatrix(m);
  const std::int64_t trace = Add(Add(R(m.M11), R(m.M22)), R(m.M33));
  // A positive trace is needed for the formulas that take w from the square root. For the identity
  // the trace is 3, so s is 2, w is 1 and n is 0.25.
  ASSERT_GT(trace, 0);
  const std::int64_t s = R(F::Sqrt(F::FromRaw(Add(trace, F::ONE))));
  const std::int64_t n = Div(F::HALF, s);
  ExpectCases({
      {"Slerp x", R(slerp.x), Mul(Add(Mul(R(from.x), s1), Mul(R(to.x), s2)), inv)},
      {"Slerp w", R(slerp.w), Mul(Add(Mul(R(from.w), s1), Mul(R(to.w), s2)), inv)},
      {"CreateFromMatrix w", R(back.w), Mul(s, F::HALF)},
      {"CreateFromMatrix y", R(back.y), Mul(Sub(R(m.M31), R(m.M13)), n)},
  });
}

}  // namespace
