/*
 * Lets the fixed-point geometry tests build values, compare them and read their failures. The
 * printers sit in the library's namespace because the test framework finds them through the
 * argument's type; the rest lives in the test namespace. Builders take raw integers for bit-exact
 * inputs or decimals that are converted. Comparison is exact through SameRaw and
 * ExpectReferenceFormsAgree, or within a tolerance in raw steps through NearRaw, which relies on
 * RawDistance. NearRaw and ExpectReferenceFormsAgree write their failure messages with the
 * printers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixedpoint/FixedPointMatrix.h"
#include "fixedpoint/FixedPointQuaternion.h"
#include "fixedpoint/FixedPointVector2.h"
#include "fixedpoint/FixedPointVector3.h"
#include "tests/fixedpoint/FixedPointTestSupport.h"

namespace Drayfen::Math::FixedPoint {

// The raw numbers stand beside the decimals because two values a few raw steps apart can print as
// the same rounded decimal.
inline void PrintTo(const FixedPointVector2& v, std::ostream* os) {
  *os << "raw (" << v.x._raw << ", " << v.y._raw << ") ~(" << v.x.AsDouble() << ", " << v.y.AsDouble() << ")";
}

inline void PrintTo(const FixedPointVector3& v, std::ostream* os) {
  *os << "raw (" << v.x._raw << ", " << v.y._raw << ", " << v.z._raw << ") ~(" << v.x.AsDouble() << ", "
      << v.y.AsDouble() << ", " << v.z.AsDouble() << ")";
}

inline void PrintTo(const FixedPointQuaternion& q, std::ostream* os) {
  *os << "raw (" << q.x._raw << ", " << q.y._raw << ", " << q.z._raw << ", " << q.w._raw << ") ~(" << q.x.AsDouble()
      << ", " << q.y.AsDouble() << ", " << q.z.AsDouble() << ", " << q.w.AsDouble() << ")";
}

inline void PrintTo(const FixedPointMatrix& m, std::ostream* os) {
  *os << "rows ~(" << m.M11.AsDouble() << ", " << m.M12.AsDouble() << ", " << m.M13.AsDouble() << "), ("
      << m.M21.AsDouble() << ", " << m.M22.AsDouble() << ", " << m.M23.AsDouble() << "), (" << m.M31.AsDouble() << ", "
      << m.M32.AsDouble() << ", " << m.M33.AsDouble() << ") raw " << m.ToString();
}

}  // namespace Drayfen::Math::FixedPoint

namespace fixedpoint_test {

using Drayfen::Math::FixedPoint::FixedPointMatrix;
using Drayfen::Math::FixedPoint::FixedPointQuaternion;
using Drayfen::Math::FixedPoint::FixedPointVector2;
using Drayfen::Math::FixedPoint::FixedPointVector3;

inline FixedPoint64 D(double value) {
  return FixedPoint64(value);
}

inline FixedPointVector2 RawV2(std::int64_t x, std::int64_t y) {
  return {Raw(x), Raw(y)};
}
inline FixedPointVector3 RawV3(std::int64_t x, std::int64_t y, std::int64_t z) {
  return {Raw(x), Raw(y), Raw(z)};
}
inline FixedPointQuaternion RawQ(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t w) {
  return {Raw(x), Raw(y), Raw(z), Raw(w)};
}
inline FixedPointVector2 V2(double x, double y) {
  // A decimal such as 0.1 has no exact binary form, so inputs that must be fixed to the last bit
  // belong in the raw builders instead.
  return {D(x), D(y)};
}
inline FixedPointVector3 V3(double x, double y, double z) {
  return {D(x), D(y), D(z)};
}
inline FixedPointQuaternion Q(double x, double y, double z, double w) {
  return {D(x), D(y), D(z), D(w)};
}

// Rows given as plain numbers.
inline FixedPointMatrix M(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                          double m32, double m33) {
  // Arguments run row by row: the second becomes M12 and the fourth M21.
  return {D(m11), D(m12), D(m13), D(m21), D(m22), D(m23), D(m31), D(m32), D(m33)};
}

// Quaternions have no equality operator of their own.
inline bool SameRaw(const FixedPointQuaternion& a, const FixedPointQuaternion& b) {
  // The test is on components, not on rotations: q and -q turn a vector alike but count as
  // different here. It can serve as the Same argument of ExpectReferenceFormsAgree.
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// One operation in its value form (returns the result) and its reference form (writes it into the
// last argument).
template <class T>
struct BinaryFormCase {
  std::string name;
  std::function<T(const T&, const T&)> value;
  // The third argument may be the same object as either operand, so the operation must cope with
  // that.
  std::function<void(const T&, const T&, T&)> reference;
};

// Every pair of samples: the reference form gives the value form's result written into a fresh
// object, into its first operand and into its second.
template <class T, class Same = std::equal_to<T>>
void ExpectReferenceFormsAgree(const std::vector<BinaryFormCase<T>>& cases, const std::vector<T>& samples,
                               Same same = {}) {
  auto expectSame = [&same](const T& actual, const T& expected, const std::string& what) {
    EXPECT_TRUE(same(actual, expected)) << what << ": " << ::testing::PrintToString(actual) << " instead of "
                                        << ::testing::PrintToString(expected);
  };
  for (const BinaryFormCase<T>& c : cases) {
    for (const T& a : samples) {
      for (const T& b : samples) {
        // The expected value comes from the untouched samples, before any call that overwrites an
        // operand. Three samples make nine pairs and so 27 checks for each operation.
        const T expected = c.value(a, b);
        T separate;
        c.reference(a, b, separate);
        expectSame(separate, expected, c.name);
        T first = a;
        // The result overwrites the first operand here, so a form that stores one component and
        // then still reads the old one from that operand gives a wrong value and fails.
        c.reference(first, b, first);
        expectSame(first, expected, c.name + " into the first operand");
        T second = b;
        c.reference(a, second, second);
        expectSame(second, expected, c.name + " into the second operand");
      }
    }
  }
}

inline std::int64_t RawDistance(FixedPoint64 a, FixedPoint64 b) {
  // Subtracting as unsigned avoids signed overflow and measures the distance modulo 2^64, so the
  // largest and the smallest raw value are one step apart.
  const auto d = static_cast<std::int64_t>(static_cast<std::uint64_t>(a._raw) - static_cast<std::uint64_t>(b._raw));
  return d < 0 ? -d : d;
}

inline ::testing::AssertionResult NearRaw(const FixedPointVector3& actual, const FixedPointVector3& expected,
                                          std::int64_t tolerance) {
  for (int i = 0; i < 3; ++i) {
    // The tolerance is inclusive, and 0 demands equal raw values. The first axis beyond it ends
    // the comparison, so later axes may differ too without being named.
    if (RawDistance(actual[i], expected[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << ::testing::PrintToString(actual) << " differs from " << ::testing::PrintToString(expected)
             << " by more than " << tolerance << " raw steps on axis " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearRaw(const FixedPointQuaternion& actual, const FixedPointQuaternion& expected,
                                          std::int64_t tolerance) {
  // The order x, y, z, w fixes the index in the message, so component 3 is w. Opposite signs of
  // the same rotation are not matched up.
  const FixedPoint64 a[] = {actual.x, actual.y, actual.z, actual.w};
  const FixedPoint64 e[] = {expected.x, expected.y, expected.z, expected.w};
  for (int i = 0; i < 4; ++i) {
    if (RawDistance(a[i], e[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << ::testing::PrintToString(actual) << " differs from " << ::testing::PrintToString(expected)
             << " by more than " << tolerance << " raw steps in component " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearRaw(const FixedPointMatrix& actual, const FixedPointMatrix& expected,
                                          std::int64_t tolerance) {
  const FixedPoint64 a[] = {actual.M11, actual.M12, actual.M13, actual.M21, actual.M22,
                            actual.M23, actual.M31, actual.M32, actual.M33};
  const FixedPoint64 e[] = {expected.M11, expected.M12, expected.M13, expected.M21, expected.M22,
                            expected.M23, expected.M31, expected.M32, expected.M33};
  // Both arrays list the entries row by row, so entry i lies in row i / 3 and column i % 3,
  // counted from zero: entry 5 is M23.
  for (int i = 0; i < 9; ++i) {
    if (RawDistance(a[i], e[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << ::testing::PrintToString(actual) << " differs from " << ::testing::PrintToString(expected)
             << " by more than " << tolerance << " raw steps in entry " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

// Tolerances in raw steps.
constexpr std::int64_t kMicro = 4295;     // about 1e-6
// A tolerance is the real value times 2^32: 0.001 * 4294967296 is 4294967.3, kept as 4294967.
constexpr std::int64_t kMilli = 4294967;  // about 1e-3
// Sine reads the nearest table entry (about 7.6e-6 rad apart): results built from different
// angles (half angles against whole ones) agree to about this.
constexpr std::int64_t kTableStep = 65536;           // about 1.5e-5
// This one applies to angles in degrees, not radians: 0.3 * 2^32 rounds to 1288490189.
constexpr std::int64_t kEulerReadBack = 1288490189;  // 0.3 degree: the rational arc tangent errs up to ~0.28

}  // namespace fixedpoint_test
