#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>

#include "fixedpoint/Decimal.h"
#include "fixedpoint/DivideByZeroError.h"

namespace Drayfen::Math::FixedPoint {

namespace detail {

// The quotient of two raws rounded to the nearest raw step, ties away from zero, worked out bit by
// bit: a nibble pre-shift of the divider, a leading-zero skip and one unsigned 64-bit division per
// quotient chunk. An overflowing quotient gives the raw of MaxValue or MinValue, a zero divisor -1.
constexpr std::int64_t DivideBitSerial(std::int64_t x, std::int64_t y) {
  constexpr std::int64_t kMaxValue = 0x7FFFFFFFFFFFFFFE;
  constexpr std::int64_t kMinValue = -kMaxValue;
  if (y == 0) return -(std::int64_t{1} << 32);
  const auto magnitude = [](std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  };
  const bool negative = (x < 0) != (y < 0);
  std::uint64_t remainder = magnitude(x);
  std::uint64_t divider = magnitude(y);
  std::uint64_t quotient = 0;
  int bitPos = 33;  // the 32 fraction bits and one rounding bit
  while ((divider & 0xF) == 0 && bitPos >= 4) {
    divider >>= 4;
    bitPos -= 4;
  }
  while (remainder != 0 && bitPos >= 0) {
    int shift = std::countl_zero(remainder);
    if (shift > bitPos) shift = bitPos;
    remainder <<= shift;
    bitPos -= shift;
    const std::uint64_t div = remainder / divider;
    remainder %= divider;
    if ((div & ~(0xFFFFFFFFFFFFFFFFu >> bitPos)) != 0) return negative ? kMinValue : kMaxValue;
    quotient += div << bitPos;
    remainder <<= 1;
    --bitPos;
  }
  const std::uint64_t result = (quotient + 1) >> 1;  // at most 2^63 - 1
  return static_cast<std::int64_t>(negative ? 0 - result : result);
}

// The square root of raw × 2^32 rounded to the nearest integer, digit by digit in two passes
// (raw >= 0).
std::int64_t SqrtDigitByDigit(std::int64_t raw);

}  // namespace detail

// Signed 64-bit binary fixed-point number with 32 fraction bits: the value is _raw / 2^32.
// Everything except the float and decimal conversions is integer arithmetic on the raw values,
// done on unsigned integers where it wraps, so results are identical on every machine.
struct FixedPoint64 {
  std::int64_t _raw = 0;

  // Raw constants.
  static constexpr std::int64_t MAX_VALUE = 0x7FFFFFFFFFFFFFFF;
  static constexpr std::int64_t MIN_VALUE = -MAX_VALUE - 1;
  static constexpr int NUM_BITS = 64;
  static constexpr int FRACTIONAL_PLACES = 32;
  static constexpr std::int64_t ONE = std::int64_t{1} << FRACTIONAL_PLACES;
  static constexpr std::int64_t TWO = ONE * 2;
  static constexpr std::int64_t TEN = ONE * 10;
  static constexpr std::int64_t HALF = ONE / 2;
  static constexpr std::int64_t PI_TIMES_2 = 0x6487ED511;
  static constexpr std::int64_t PI = 0x3243F6A88;
  static constexpr std::int64_t PI_OVER_2 = 0x1921FB544;
  static constexpr int LUT_SIZE = static_cast<int>(PI_OVER_2 >> 15);

  // Values (defined below the type).
  static const Decimal Precision;
  static const FixedPoint64 MaxValue;
  static const FixedPoint64 MinValue;
  static const FixedPoint64 One;
  static const FixedPoint64 Two;
  static const FixedPoint64 Ten;
  static const FixedPoint64 Half;
  static const FixedPoint64 Zero;
  static const FixedPoint64 PositiveInfinity;
  static const FixedPoint64 NegativeInfinity;
  static const FixedPoint64 NaN;
  static const FixedPoint64 EN1;
  static const FixedPoint64 EN2;
  static const FixedPoint64 EN3;
  static const FixedPoint64 EN4;
  static const FixedPoint64 EN5;
  static const FixedPoint64 EN6;
  static const FixedPoint64 EN7;
  static const FixedPoint64 EN8;
  static const FixedPoint64 Epsilon;
  static const FixedPoint64 Pi;
  static const FixedPoint64 PiOver2;
  static const FixedPoint64 PiTimes2;
  static const FixedPoint64 PiInv;
  static const FixedPoint64 PiOver2Inv;
  static const FixedPoint64 Deg2Rad;
  static const FixedPoint64 Rad2Deg;
  static const FixedPoint64 LutInterval;

  using Lut = std::array<std::int64_t, LUT_SIZE>;
  // The quarter-wave tables, built once on first use (thread-safe).
  static const Lut& SinLut();
  static const Lut& TanLut();
  static const Lut& AcosLut();

  // ---- construction and conversion -------------------------------------------------------

  constexpr FixedPoint64() = default;

  // From any integer: the value shifted left by 32 in 64 bits (upper bits of a 64-bit value lost).
  template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
  constexpr FixedPoint64(T value)  // implicit
      : _raw(static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << FRACTIONAL_PLACES)) {}

  // value × 2^32 in single precision, truncated toward zero; out of range or NaN gives MIN_VALUE.
  constexpr FixedPoint64(float value) : _raw(TruncateToRaw(value * 4294967296.0f)) {}  // implicit
  // The same in double precision.
  constexpr FixedPoint64(double value) : _raw(TruncateToRaw(value * 4294967296.0)) {}  // implicit
  // value × 2^32 in decimal arithmetic, truncated; std::overflow_error outside the 64-bit range.
  explicit constexpr FixedPoint64(const Decimal& value)
      : _raw(value.ToBinaryFraction(FRACTIONAL_PLACES)) {}

  static constexpr FixedPoint64 FromRaw(std::int64_t rawValue) { return FixedPoint64(RawTag{}, rawValue); }
  static constexpr FixedPoint64 FromFloat(float value) { return FixedPoint64(value); }

  constexpr std::int64_t RawValue() const { return _raw; }

  // Integer part, rounded toward minus infinity.
  explicit constexpr operator std::int64_t() const { return AsLong(); }
  explicit constexpr operator float() const { return AsFloat(); }
  explicit constexpr operator double() const { return AsDouble(); }
  explicit constexpr operator Decimal() const { return AsDecimal(); }

  constexpr std::int64_t AsLong() const { return _raw >> FRACTIONAL_PLACES; }
  constexpr int AsInt() const { return static_cast<int>(_raw >> FRACTIONAL_PLACES); }
  constexpr float AsFloat() const { return static_cast<float>(_raw) * 2.3283064365386962890625e-10f; }
  constexpr double AsDouble() const { return static_cast<double>(_raw) * 2.3283064365386962890625e-10; }
  constexpr Decimal AsDecimal() const { return Decimal::FromBinaryFraction(_raw, FRACTIONAL_PLACES); }
  constexpr bool IsTrue() const { return _raw != 0; }

  static constexpr int ToInt(FixedPoint64 value) { return value.AsInt(); }
  static constexpr float ToFloat(FixedPoint64 value) { return value.AsFloat(); }

  // ---- identity ------------------------------------------------------------------------------

  constexpr bool Equals(FixedPoint64 other) const { return _raw == other._raw; }
  // A value of a type that does not convert to FixedPoint64 is never equal (a number converts
  // and compares through the overload above).
  template <class T>
    requires(!std::is_convertible_v<const T&, FixedPoint64>)
  constexpr bool Equals(const T&) const {
    return false;
  }
  constexpr int GetHashCode() const {
    return static_cast<int>(static_cast<std::int32_t>(_raw) ^ static_cast<std::int32_t>(_raw >> 32));
  }
  constexpr int CompareTo(FixedPoint64 other) const {
    return _raw < other._raw ? -1 : (_raw > other._raw ? 1 : 0);
  }
  // The shortest text that reads back as AsFloat().
  std::string ToString() const;

  static constexpr bool IsInfinity(FixedPoint64 value) {
    return value._raw == MAX_VALUE || value._raw == MIN_VALUE + 1;
  }
  static constexpr bool IsNaN(FixedPoint64 value) { return value._raw == MIN_VALUE; }

  friend constexpr bool operator==(FixedPoint64 x, FixedPoint64 y) { return x._raw == y._raw; }
  friend constexpr auto operator<=>(FixedPoint64 x, FixedPoint64 y) { return x._raw <=> y._raw; }

  // ---- arithmetic ----------------------------------------------------------------------------

  static constexpr FixedPoint64 FastAdd(FixedPoint64 x, FixedPoint64 y) {
    return FromU(U(x._raw) + U(y._raw));
  }
  static constexpr FixedPoint64 FastSub(FixedPoint64 x, FixedPoint64 y) {
    return FromU(U(x._raw) - U(y._raw));
  }
  // Saturates to MAX_VALUE / MIN_VALUE on signed overflow.
  static constexpr FixedPoint64 OverflowAdd(FixedPoint64 x, FixedPoint64 y) {
    const std::int64_t sum = FastAdd(x, y)._raw;
    if (((~(x._raw ^ y._raw) & (x._raw ^ sum)) & MIN_VALUE) != 0)
      return FromRaw(x._raw > 0 ? MAX_VALUE : MIN_VALUE);
    return FromRaw(sum);
  }
  static constexpr FixedPoint64 OverflowSub(FixedPoint64 x, FixedPoint64 y) {
    const std::int64_t diff = FastSub(x, y)._raw;
    if ((((x._raw ^ y._raw) & (x._raw ^ diff)) & MIN_VALUE) != 0)
      return FromRaw(x._raw < 0 ? MIN_VALUE : MAX_VALUE);
    return FromRaw(diff);
  }

  // floor(x × y / 2^32) modulo 2^64, from the four 32-bit partial products.
  static constexpr FixedPoint64 FastMul(FixedPoint64 x, FixedPoint64 y) {
    const std::uint64_t xlo = U(x._raw) & 0xFFFFFFFFu;
    const std::uint64_t ylo = U(y._raw) & 0xFFFFFFFFu;
    const std::uint64_t xhi = U(x._raw >> 32);
    const std::uint64_t yhi = U(y._raw >> 32);
    return FromU(((xlo * ylo) >> 32) + xlo * yhi + xhi * ylo + ((xhi * yhi) << 32));
  }

  // The product saturated to MaxValue / MinValue on overflow.
  static constexpr FixedPoint64 OverflowMul(FixedPoint64 x, FixedPoint64 y) {
    const std::int64_t xl = x._raw;
    const std::int64_t yl = y._raw;
    const std::uint64_t xlo = U(xl) & 0xFFFFFFFFu;
    const std::uint64_t ylo = U(yl) & 0xFFFFFFFFu;
    const std::int64_t xhi = xl >> 32;
    const std::int64_t yhi = yl >> 32;
    const std::uint64_t lolo = xlo * ylo;
    const std::int64_t lohi = static_cast<std::int64_t>(xlo) * yhi;  // |.| < 2^63
    const std::int64_t hilo = xhi * static_cast<std::int64_t>(ylo);
    const std::int64_t hihi = xhi * yhi;
    const std::int64_t loResult = static_cast<std::int64_t>(lolo >> 32);
    const std::int64_t hiResult = FromU(U(hihi) << 32)._raw;

    bool overflow = false;
    std::int64_t sum = AddOverflowHelper(loResult, lohi, overflow);
    sum = AddOverflowHelper(sum, hilo, overflow);
    sum = AddOverflowHelper(sum, hiResult, overflow);

    const bool opSignsEqual = ((xl ^ yl) & MIN_VALUE) == 0;
    if (opSignsEqual) {
      if (sum < 0 || (overflow && xl > 0)) return MaxValueRaw();
    } else if (sum > 0) {
      return MinValueRaw();
    }
    const std::int64_t topCarry = hihi >> 32;
    if (topCarry != 0 && topCarry != -1) return opSignsEqual ? MaxValueRaw() : MinValueRaw();
    if (!opSignsEqual) {
      const std::int64_t posOp = xl > yl ? xl : yl;
      const std::int64_t negOp = xl > yl ? yl : xl;
      if (sum > negOp && negOp < -ONE && posOp > ONE) return MinValueRaw();
    }
    return FromRaw(sum);
  }

  // Leading zero bits (64 for 0).
  static constexpr int CountLeadingZeroes(std::uint64_t x) { return std::countl_zero(x); }

  // Truncated remainder (sign of x); MIN_VALUE % -1 gives 0; a zero divisor throws
  // DivideByZeroError.
  static constexpr FixedPoint64 FastMod(FixedPoint64 x, FixedPoint64 y) {
    if (y._raw == 0) throw DivideByZeroError();
    if (y._raw == -1) return FixedPoint64{};
    return FromRaw(x._raw % y._raw);
  }

  friend constexpr FixedPoint64 operator+(FixedPoint64 x, FixedPoint64 y) { return FastAdd(x, y); }
  friend constexpr FixedPoint64 operator-(FixedPoint64 x, FixedPoint64 y) { return FastSub(x, y); }
  friend constexpr FixedPoint64 operator*(FixedPoint64 x, FixedPoint64 y) { return Multiply(x, y); }
  friend constexpr FixedPoint64 operator/(FixedPoint64 x, FixedPoint64 y) { return Divide(x, y); }
  friend constexpr FixedPoint64 operator%(FixedPoint64 x, FixedPoint64 y) {
    if (x._raw == MIN_VALUE && y._raw == -1) return FixedPoint64{};
    return FastMod(x, y);
  }
  // MIN_VALUE gives MaxValue.
  friend constexpr FixedPoint64 operator-(FixedPoint64 x) {
    return x._raw == MIN_VALUE ? MaxValueRaw() : FromRaw(-x._raw);
  }
  constexpr FixedPoint64& operator+=(FixedPoint64 y) { return *this = *this + y; }
  constexpr FixedPoint64& operator-=(FixedPoint64 y) { return *this = *this - y; }
  constexpr FixedPoint64& operator*=(FixedPoint64 y) { return *this = *this * y; }
  constexpr FixedPoint64& operator/=(FixedPoint64 y) { return *this = *this / y; }
  constexpr FixedPoint64& operator%=(FixedPoint64 y) { return *this = *this % y; }

  // ---- rounding and selection ----------------------------------------------------------------

  static constexpr int Sign(FixedPoint64 value) {
    return value._raw < 0 ? -1 : (value._raw > 0 ? 1 : 0);
  }
  // MIN_VALUE gives MaxValue.
  static constexpr FixedPoint64 Abs(FixedPoint64 value) {
    if (value._raw == MIN_VALUE) return MaxValueRaw();
    return value._raw < 0 ? FromRaw(-value._raw) : value;
  }
  // Branch-free; MIN_VALUE stays MIN_VALUE.
  static constexpr FixedPoint64 FastAbs(FixedPoint64 value) {
    const std::uint64_t mask = U(value._raw >> 63);
    return FromU((U(value._raw) + mask) ^ mask);
  }
  static constexpr FixedPoint64 Floor(FixedPoint64 value) {
    return FromU(U(value._raw) & 0xFFFFFFFF00000000u);
  }
  static constexpr FixedPoint64 Ceiling(FixedPoint64 value) {
    const bool hasFraction = (U(value._raw) & 0xFFFFFFFFu) != 0;
    return hasFraction ? Floor(value) + FromRaw(ONE) : value;
  }
  // Nearest integer, ties to even.
  static constexpr FixedPoint64 Round(FixedPoint64 value) {
    const std::uint64_t fraction = U(value._raw) & 0xFFFFFFFFu;
    const FixedPoint64 integral = Floor(value);
    if (fraction < 0x80000000u) return integral;
    if (fraction > 0x80000000u) return integral + FromRaw(ONE);
    return (U(value._raw) & U(ONE)) == 0 ? integral : integral + FromRaw(ONE);
  }
  static constexpr FixedPoint64 Min(FixedPoint64 a, FixedPoint64 b) { return a < b ? a : b; }
  static constexpr FixedPoint64 Max(FixedPoint64 a, FixedPoint64 b) { return a > b ? a : b; }
  // An empty sequence gives Zero.
  static constexpr FixedPoint64 Min(std::span<const FixedPoint64> values) {
    if (values.empty()) return FixedPoint64{};
    FixedPoint64 m = values[0];
    for (const FixedPoint64 v : values) m = Min(m, v);
    return m;
  }
  static constexpr FixedPoint64 Max(std::span<const FixedPoint64> values) {
    if (values.empty()) return FixedPoint64{};
    FixedPoint64 m = values[0];
    for (const FixedPoint64 v : values) m = Max(m, v);
    return m;
  }
  static constexpr FixedPoint64 Min(std::initializer_list<FixedPoint64> values) {
    return Min(std::span<const FixedPoint64>(values.begin(), values.size()));
  }
  static constexpr FixedPoint64 Max(std::initializer_list<FixedPoint64> values) {
    return Max(std::span<const FixedPoint64>(values.begin(), values.size()));
  }
  // The lower bound is tested first: min wins when min > max.
  static constexpr FixedPoint64 Clamp(FixedPoint64 value, FixedPoint64 min, FixedPoint64 max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }

  // ---- square root and trigonometry (FixedPoint64.cpp) ------------------------------------

  // Square root rounded to the nearest raw step; a negative x throws ArgumentOutOfRangeError.
  static FixedPoint64 Sqrt(FixedPoint64 x);
  // Raw angle reduced to [0, PI_OVER_2) with the two mirror flags.
  static std::int64_t ClampSinValue(std::int64_t angle, bool& flipHorizontal, bool& flipVertical);
  static FixedPoint64 Sin(FixedPoint64 x);
  static FixedPoint64 FastSin(FixedPoint64 x);
  static FixedPoint64 Cos(FixedPoint64 x);
  static FixedPoint64 FastCos(FixedPoint64 x);
  static FixedPoint64 Tan(FixedPoint64 x);
  static FixedPoint64 Acos(FixedPoint64 value);
  static FixedPoint64 Asin(FixedPoint64 value);
  static FixedPoint64 Atan2(FixedPoint64 y, FixedPoint64 x);
  static FixedPoint64 Atan(FixedPoint64 y);

  // Tool operations: write a table as source text to "SinLut.h", "TanLut.h" or "AcosLut.h" in the
  // current folder; a failed write throws std::ios_base::failure. The game never calls them.
  static void GenerateSinLut();
  static void GenerateTanLut();
  static void GenerateAcosLut();

 private:
  struct RawTag {};
  constexpr FixedPoint64(RawTag, std::int64_t raw) : _raw(raw) {}

  static constexpr std::uint64_t U(std::int64_t v) { return static_cast<std::uint64_t>(v); }
  static constexpr FixedPoint64 FromU(std::uint64_t v) { return FromRaw(static_cast<std::int64_t>(v)); }
  static constexpr std::uint64_t Magnitude(std::int64_t v) { return v < 0 ? 0 - U(v) : U(v); }
  static constexpr FixedPoint64 MaxValueRaw() { return FromRaw(MAX_VALUE - 1); }
  static constexpr FixedPoint64 MinValueRaw() { return FromRaw(MIN_VALUE + 2); }

  template <class F>
  static constexpr std::int64_t TruncateToRaw(F product) {
    constexpr F limit = static_cast<F>(9223372036854775808.0);  // 2^63, exact in float and double
    if (!(product >= -limit && product < limit)) return MIN_VALUE;
    return static_cast<std::int64_t>(product);
  }

  // Returns the wrapping sum and ORs the sign bit of x ^ y ^ sum into overflow.
  static constexpr std::int64_t AddOverflowHelper(std::int64_t x, std::int64_t y, bool& overflow) {
    const std::int64_t sum = FromU(U(x) + U(y))._raw;
    overflow |= ((x ^ y ^ sum) & MIN_VALUE) != 0;
    return sum;
  }

  // x / y rounded to the nearest raw step, ties away from zero; saturates to MaxValue /
  // MinValue; a zero divisor gives -1. The same quotient as the bit-serial division, in one wide
  // division where the compiler has 128-bit integers.
  static constexpr FixedPoint64 Divide(FixedPoint64 x, FixedPoint64 y) {
#if defined(__SIZEOF_INT128__)
    if (!std::is_constant_evaluated()) {
      if (y._raw == 0) return FromRaw(-ONE);
      const std::uint64_t ux = Magnitude(x._raw);
      const std::uint64_t uy = Magnitude(y._raw);
      const bool negative = (x._raw ^ y._raw) < 0;
      // floor(|x| × 2^33 / |y|) needs more than 64 bits exactly when |x| >= |y| × 2^31.
      if ((ux >> 31) >= uy) return negative ? MinValueRaw() : MaxValueRaw();
      __extension__ using UInt128 = unsigned __int128;
      const auto q = static_cast<std::uint64_t>((static_cast<UInt128>(ux) << 33) / uy);
      const std::uint64_t result = (q + 1) >> 1;
      return FromU(negative ? 0 - result : result);
    }
#endif
    return FromRaw(detail::DivideBitSerial(x._raw, y._raw));
  }

  // The wrapping product; the same value as FastMul, in one wide multiply where the compiler has
  // 128-bit integers.
  static constexpr FixedPoint64 Multiply(FixedPoint64 x, FixedPoint64 y) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Int128 = __int128;
    const Int128 product = static_cast<Int128>(x._raw) * y._raw;
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    // Bits 32..95 of the product; written as a sum, which compiles to plain shifts where a funnel
    // shift would be slower.
    return FromU((high << 32) + (low >> 32));
#else
    return FastMul(x, y);
#endif
  }
};

inline constexpr Decimal FixedPoint64::Precision = Decimal::FromBinaryFraction(1, FRACTIONAL_PLACES);
inline constexpr FixedPoint64 FixedPoint64::MaxValue = FixedPoint64::FromRaw(MAX_VALUE - 1);
inline constexpr FixedPoint64 FixedPoint64::MinValue = FixedPoint64::FromRaw(MIN_VALUE + 2);
inline constexpr FixedPoint64 FixedPoint64::One = FixedPoint64::FromRaw(ONE);
inline constexpr FixedPoint64 FixedPoint64::Two = FixedPoint64::FromRaw(TWO);
inline constexpr FixedPoint64 FixedPoint64::Ten = FixedPoint64::FromRaw(TEN);
inline constexpr FixedPoint64 FixedPoint64::Half = FixedPoint64::FromRaw(HALF);
inline constexpr FixedPoint64 FixedPoint64::Zero = FixedPoint64::FromRaw(0);
inline constexpr FixedPoint64 FixedPoint64::PositiveInfinity = FixedPoint64::FromRaw(MAX_VALUE);
inline constexpr FixedPoint64 FixedPoint64::NegativeInfinity = FixedPoint64::FromRaw(MIN_VALUE + 1);
inline constexpr FixedPoint64 FixedPoint64::NaN = FixedPoint64::FromRaw(MIN_VALUE);
inline constexpr FixedPoint64 FixedPoint64::EN1 = FixedPoint64::One / FixedPoint64(10);
inline constexpr FixedPoint64 FixedPoint64::EN2 = FixedPoint64::One / FixedPoint64(100);
inline constexpr FixedPoint64 FixedPoint64::EN3 = FixedPoint64::One / FixedPoint64(1000);
inline constexpr FixedPoint64 FixedPoint64::EN4 = FixedPoint64::One / FixedPoint64(10000);
inline constexpr FixedPoint64 FixedPoint64::EN5 = FixedPoint64::One / FixedPoint64(100000);
inline constexpr FixedPoint64 FixedPoint64::EN6 = FixedPoint64::One / FixedPoint64(1000000);
inline constexpr FixedPoint64 FixedPoint64::EN7 = FixedPoint64::One / FixedPoint64(10000000);
inline constexpr FixedPoint64 FixedPoint64::EN8 = FixedPoint64::One / FixedPoint64(100000000);
inline constexpr FixedPoint64 FixedPoint64::Epsilon = FixedPoint64::EN3;
inline constexpr FixedPoint64 FixedPoint64::Pi = FixedPoint64::FromRaw(PI);
inline constexpr FixedPoint64 FixedPoint64::PiOver2 = FixedPoint64::FromRaw(PI_OVER_2);
inline constexpr FixedPoint64 FixedPoint64::PiTimes2 = FixedPoint64::FromRaw(PI_TIMES_2);
inline constexpr FixedPoint64 FixedPoint64::PiInv =
    FixedPoint64(Decimal::Parse("0.3183098861837906715377675267"));
inline constexpr FixedPoint64 FixedPoint64::PiOver2Inv =
    FixedPoint64(Decimal::Parse("0.6366197723675813430755350535"));
inline constexpr FixedPoint64 FixedPoint64::Deg2Rad = FixedPoint64::Pi / FixedPoint64(180);
inline constexpr FixedPoint64 FixedPoint64::Rad2Deg = FixedPoint64(180) / FixedPoint64::Pi;
inline constexpr FixedPoint64 FixedPoint64::LutInterval = FixedPoint64(205886) / FixedPoint64::PiOver2;

}  // namespace Drayfen::Math::FixedPoint
