#include "fixedpoint/FixedPoint64.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>

#include "fixedpoint/ArgumentOutOfRangeError.h"

namespace Drayfen::Math::FixedPoint {

namespace {

constexpr int kLast = FixedPoint64::LUT_SIZE - 1;  // 205886, the index of pi/2 (or of 1)

std::int64_t TruncateEntry(double scaledValue) {
  // Every table value lies in [0, 2^49); the cast truncates toward zero.
  return static_cast<std::int64_t>(scaledValue);
}

// The tables live on the heap: 1.6 MB each is too much for a thread's stack.
std::unique_ptr<FixedPoint64::Lut> MakeSinLut() {
  auto table = std::make_unique<FixedPoint64::Lut>();
  FixedPoint64::Lut& lut = *table;
  const double halfPi = std::numbers::pi / 2;
  for (int i = 0; i <= kLast; ++i) {
    const double angle = static_cast<double>(i) * halfPi / static_cast<double>(kLast);
    lut[static_cast<std::size_t>(i)] = TruncateEntry(std::sin(angle) * 4294967296.0);
  }
  return table;
}

std::unique_ptr<FixedPoint64::Lut> MakeTanLut() {
  auto table = std::make_unique<FixedPoint64::Lut>();
  FixedPoint64::Lut& lut = *table;
  const double halfPi = std::numbers::pi / 2;
  for (int i = 0; i < kLast; ++i) {
    const double angle = static_cast<double>(i) * halfPi / static_cast<double>(kLast);
    lut[static_cast<std::size_t>(i)] = TruncateEntry(std::tan(angle) * 4294967296.0);
  }
  lut[kLast] = FixedPoint64::MAX_VALUE;
  return table;
}

std::unique_ptr<FixedPoint64::Lut> MakeAcosLut() {
  auto table = std::make_unique<FixedPoint64::Lut>();
  FixedPoint64::Lut& lut = *table;
  for (int i = 0; i <= kLast; ++i) {
    const float r = static_cast<float>(i) / static_cast<float>(kLast);
    lut[static_cast<std::size_t>(i)] = TruncateEntry(std::acos(static_cast<double>(r)) * 4294967296.0);
  }
  return table;
}

// Above this raw |z| the exact z × z + 0.28 exceeds MaxValue: floor(sqrt((MaxValue - k) × 2^32)).
constexpr std::int64_t kAtanSquareLimit = 199032864753454;

void WriteLut(const char* fileName, const char* name, const FixedPoint64::Lut& lut) {
  std::ofstream out;
  out.exceptions(std::ios_base::failbit | std::ios_base::badbit);
  out.open(fileName, std::ios_base::out | std::ios_base::trunc);
  out << "#pragma once\n\n#include <cstdint>\n\n// Generated table: do not edit.\n"
      << "inline constexpr std::int64_t " << name << "[" << lut.size() << "] = {";
  char entry[32];
  for (std::size_t i = 0; i < lut.size(); ++i) {
    if (i % 8 == 0) out << "\n            ";
    char* end = std::to_chars(entry, entry + sizeof(entry), static_cast<std::uint64_t>(lut[i]), 16).ptr;
    for (char* p = entry; p != end; ++p)
      if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    out << "0x" << std::string_view(entry, static_cast<std::size_t>(end - entry)) << "L, ";
  }
  out << "\n};\n";
  out.close();
}

}  // namespace

const FixedPoint64::Lut& FixedPoint64::SinLut() {
  static const std::unique_ptr<const Lut> lut = MakeSinLut();
  return *lut;
}

const FixedPoint64::Lut& FixedPoint64::TanLut() {
  static const std::unique_ptr<const Lut> lut = MakeTanLut();
  return *lut;
}

const FixedPoint64::Lut& FixedPoint64::AcosLut() {
  static const std::unique_ptr<const Lut> lut = MakeAcosLut();
  return *lut;
}

std::string FixedPoint64::ToString() const {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), AsFloat());
  return std::string(buffer, result.ptr);
}

namespace detail {

std::int64_t SqrtDigitByDigit(std::int64_t raw) {
  std::uint64_t num = static_cast<std::uint64_t>(raw);
  std::uint64_t result = 0;
  std::uint64_t bit = std::uint64_t{1} << 62;
  while (bit > num) bit >>= 2;

  for (int pass = 0; pass < 2; ++pass) {
    while (bit != 0) {
      if (num >= result + bit) {
        num -= result + bit;
        result = (result >> 1) + bit;
      } else {
        result >>= 1;
      }
      bit >>= 2;
    }
    if (pass == 0) {
      // Carry on with 32 more bits of the number: the remainder and the root move up by 32.
      if (num > (std::uint64_t{1} << 32) - 1) {
        num = ((num - result) << 32) - 0x80000000u;
        result = (result << 32) + 0x80000000u;
      } else {
        num <<= 32;
        result <<= 32;
      }
      bit = std::uint64_t{1} << 30;
    }
  }
  if (num > result) ++result;
  return static_cast<std::int64_t>(result);
}

}  // namespace detail

FixedPoint64 FixedPoint64::Sqrt(FixedPoint64 x) {
  if (x._raw < 0) throw ArgumentOutOfRangeError("x", "Negative value passed to Sqrt");
#if defined(__SIZEOF_INT128__)
  // The same root as the digit-by-digit method: a double estimate (within one of the root, as IEEE
  // square roots are correctly rounded) made exact by integer steps, whatever the estimate.
  __extension__ using UInt128 = unsigned __int128;
  const UInt128 n = static_cast<UInt128>(static_cast<std::uint64_t>(x._raw)) << 32;
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x._raw)) * 65536.0);  // < 2^48
  while (static_cast<UInt128>(r) * r > n) --r;
  while (static_cast<UInt128>(r + 1) * (r + 1) <= n) ++r;
  if (n - static_cast<UInt128>(r) * r > r) ++r;  // n >= (r + 1/2)^2; never exactly halfway
  return FromU(r);
#else
  return FromRaw(detail::SqrtDigitByDigit(x._raw));
#endif
}

std::int64_t FixedPoint64::ClampSinValue(std::int64_t angle, bool& flipHorizontal, bool& flipVertical) {
  std::int64_t c = angle % PI_TIMES_2;
  if (angle < 0) c += PI_TIMES_2;
  flipVertical = c >= PI;
  while (c >= PI) c -= PI;
  flipHorizontal = c >= PI_OVER_2;
  if (flipHorizontal) c -= PI_OVER_2;
  return c;
}

FixedPoint64 FixedPoint64::Sin(FixedPoint64 x) {
  bool flipHorizontal = false;
  bool flipVertical = false;
  const std::int64_t c = ClampSinValue(x._raw, flipHorizontal, flipVertical);
  std::int64_t index = Round(FromRaw(c) * LutInterval)._raw >> FRACTIONAL_PLACES;
  if (index > kLast) index = kLast;  // c < pi/2 keeps it in range; never read past the table
  if (flipHorizontal) index = kLast - index;
  const FixedPoint64 value = FromRaw(SinLut()[static_cast<std::size_t>(index)]);
  return flipVertical ? -value : value;
}

FixedPoint64 FixedPoint64::FastSin(FixedPoint64 x) {
  bool flipHorizontal = false;
  bool flipVertical = false;
  const std::int64_t c = ClampSinValue(x._raw, flipHorizontal, flipVertical);
  std::uint32_t index = static_cast<std::uint32_t>(U(c) >> 15);
  if (index > static_cast<std::uint32_t>(kLast)) index = kLast;
  if (flipHorizontal) index = kLast - index;
  const FixedPoint64 value = FromRaw(SinLut()[index]);
  return flipVertical ? -value : value;
}

FixedPoint64 FixedPoint64::Cos(FixedPoint64 x) {
  if (x._raw > 0) return Sin(FromU(U(x._raw) - U(PI) - U(PI_OVER_2)));
  return Sin(FromU(U(x._raw) + U(PI_OVER_2)));
}

FixedPoint64 FixedPoint64::FastCos(FixedPoint64 x) {
  if (x._raw > 0) return FastSin(FromU(U(x._raw) - U(PI) - U(PI_OVER_2)));
  return FastSin(FromU(U(x._raw) + U(PI_OVER_2)));
}

FixedPoint64 FixedPoint64::Tan(FixedPoint64 x) {
  std::int64_t c = x._raw % PI;
  bool flip = false;
  if (c < 0) {
    c = -c;
    flip = true;
  }
  if (c > PI_OVER_2) {
    flip = !flip;
    c = PI - c;
  }
  // 0 <= c <= pi/2, so the position lies in [0, 205886] and the neighbour stays in the table.
  const FixedPoint64 position = FromRaw(c) * LutInterval;
  const FixedPoint64 rounded = Round(position);
  const FixedPoint64 error = position - rounded;
  const std::int64_t index = rounded._raw >> FRACTIONAL_PLACES;
  const Lut& lut = TanLut();
  const FixedPoint64 nearest = FromRaw(lut[static_cast<std::size_t>(index)]);
  const FixedPoint64 neighbour = FromRaw(lut[static_cast<std::size_t>(index + Sign(error))]);
  const FixedPoint64 value = nearest + error * Abs(nearest - neighbour);
  return flip ? -value : value;
}

FixedPoint64 FixedPoint64::Acos(FixedPoint64 value) {
  if (value._raw == 0) return PiOver2;
  const bool flip = value._raw < 0;
  if (flip) value = -value;

  FixedPoint64 result = Zero;
  // Beyond this the product leaves the 64-bit range; such values read the capped last entry,
  // as every value above 1 does, and give 0.
  if (value._raw <= (MAX_VALUE - ONE) / LUT_SIZE) {
    const FixedPoint64 position = FromRaw(value._raw * LUT_SIZE);
    FixedPoint64 rounded = Round(position);
    std::int64_t index = rounded._raw >> FRACTIONAL_PLACES;
    if (index >= LUT_SIZE) {
      index = kLast;
      rounded = FixedPoint64(kLast);
    }
    const FixedPoint64 error = position - rounded;
    std::int64_t next = index + Sign(error);
    if (next > kLast) next = kLast;
    const Lut& lut = AcosLut();
    const FixedPoint64 nearest = FromRaw(lut[static_cast<std::size_t>(index)]);
    const FixedPoint64 neighbour = FromRaw(lut[static_cast<std::size_t>(next)]);
    result = nearest + error * Abs(nearest - neighbour);
  }
  return flip ? Pi - result : result;
}

FixedPoint64 FixedPoint64::Asin(FixedPoint64 value) { return PiOver2 - Acos(value); }

FixedPoint64 FixedPoint64::Atan2(FixedPoint64 y, FixedPoint64 x) {
  if (x._raw == 0) {
    if (y._raw > 0) return PiOver2;
    if (y._raw == 0) return Zero;
    return -PiOver2;
  }
  const FixedPoint64 z = y / x;
  const FixedPoint64 k = EN2 * FixedPoint64(28);
  const FixedPoint64 t = (k * z) * z;
  if (One + t == MaxValue) return y._raw < 0 ? -PiOver2 : PiOver2;

  if (Abs(z) < One) {
    const FixedPoint64 a = z / (One + t);
    if (x._raw < 0) return y._raw < 0 ? a - Pi : a + Pi;
    return a;
  }
  // z × z would wrap: the angle is a right angle to the raw step.
  if (Abs(z)._raw > kAtanSquareLimit) return y._raw > 0 ? PiOver2 : -PiOver2;
  const FixedPoint64 a = PiOver2 - z / (z * z + k);
  return y._raw < 0 ? a - Pi : a;
}

FixedPoint64 FixedPoint64::Atan(FixedPoint64 y) { return Atan2(y, One); }

void FixedPoint64::GenerateSinLut() { WriteLut("SinLut.h", "SinLut", SinLut()); }
void FixedPoint64::GenerateTanLut() { WriteLut("TanLut.h", "TanLut", TanLut()); }
void FixedPoint64::GenerateAcosLut() { WriteLut("AcosLut.h", "AcosLut", AcosLut()); }

}  // namespace Drayfen::Math::FixedPoint
