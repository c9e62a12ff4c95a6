#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Drayfen::Math::FixedPoint {

// A base-ten number: sign, an unsigned 128-bit coefficient (at least 38 significant digits) and
// a scale of 0..38 decimal places. It carries only what the fixed-point number needs: exact
// construction from text or an integer, exact conversion from and to a binary fraction, text and
// numeric equality.
class Decimal {
 public:
  static constexpr int MaxScale = 38;

  constexpr Decimal() = default;
  // Implicit, as integers widen to decimals.
  constexpr Decimal(std::int64_t value)
      : coefficient_(UInt128::FromU64(Magnitude(value))), negative_(value < 0) {}

  // "[+-]digits[.digits]"; throws std::invalid_argument for malformed text and
  // std::overflow_error when the digits do not fit.
  static constexpr Decimal Parse(std::string_view text) {
    Decimal d;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
      d.negative_ = text[pos] == '-';
      ++pos;
    }
    bool anyDigit = false;
    bool fraction = false;
    for (; pos < text.size(); ++pos) {
      const char ch = text[pos];
      if (ch == '.' && !fraction) {
        fraction = true;
        continue;
      }
      if (ch < '0' || ch > '9') throw std::invalid_argument("Decimal: malformed number text");
      anyDigit = true;
      if (!d.coefficient_.MulAddSmall(10, static_cast<std::uint32_t>(ch - '0')))
        throw std::overflow_error("Decimal: too many digits");
      if (fraction) {
        if (d.scale_ == MaxScale) throw std::overflow_error("Decimal: too many decimal places");
        ++d.scale_;
      }
    }
    if (!anyDigit) throw std::invalid_argument("Decimal: malformed number text");
    if (d.coefficient_.IsZero()) d.negative_ = false;
    return d;
  }

  // The exact value raw / 2^fractionBits (0 <= fractionBits <= 32), trailing zeros dropped. A value
  // with more digits than the coefficient holds is rounded to nearest, ties to even.
  static constexpr Decimal FromBinaryFraction(std::int64_t raw, int fractionBits) {
    if (fractionBits < 0 || fractionBits > 32)
      throw std::invalid_argument("Decimal: fraction bits out of range");
    const std::uint64_t mag = Magnitude(raw);
    const std::uint64_t mask = (std::uint64_t{1} << fractionBits) - 1;
    UInt128 integral = UInt128::FromU64(mag >> fractionBits);
    // f / 2^n = f * 5^n / 10^n, exact in 128 bits for n <= 32.
    UInt128 frac = UInt128::FromU64(mag & mask);
    int scale = fractionBits;
    for (int i = 0; i < fractionBits; ++i) frac.MulAddSmall(5, 0);
    StripZeros(frac, scale);

    std::uint32_t lastDropped = 0;
    bool sticky = false;
    bool dropped = false;
    UInt128 coefficient;
    while (!Compose(integral, frac, scale, coefficient)) {
      sticky = sticky || lastDropped != 0;
      lastDropped = frac.DivModSmall(10);
      --scale;
      dropped = true;
    }
    if (dropped &&
        (lastDropped > 5 || (lastDropped == 5 && (sticky || (frac.limb[0] & 1u) != 0)))) {
      frac.MulAddSmall(1, 1);
      if (frac == Pow10(scale)) {
        frac = UInt128{};
        integral.MulAddSmall(1, 1);
      }
      while (!Compose(integral, frac, scale, coefficient)) {
        frac.DivModSmall(10);  // exact: frac is 0 here or a power of ten beyond reach
        --scale;
      }
    }
    Decimal d;
    d.coefficient_ = coefficient;
    d.scale_ = scale;
    StripZeros(d.coefficient_, d.scale_);
    d.negative_ = raw < 0 && !d.coefficient_.IsZero();
    return d;
  }

  // The value times 2^fractionBits (0 <= fractionBits <= 32), truncated toward zero; throws
  // std::overflow_error when that leaves the signed 64-bit range.
  constexpr std::int64_t ToBinaryFraction(int fractionBits) const {
    if (fractionBits < 0 || fractionBits > 32)
      throw std::invalid_argument("Decimal: fraction bits out of range");
    const UInt128 divisor = Pow10(scale_);
    UInt128 integral = coefficient_;
    for (int i = 0; i < scale_; ++i) integral.DivModSmall(10);
    UInt128 rest = integral;
    for (int i = 0; i < scale_; ++i) rest.MulAddSmall(10, 0);
    UInt128 remainder = coefficient_;
    remainder.Sub(rest);

    const std::uint64_t limit = negative_ ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - 1;
    if (!integral.FitsU64() || integral.ToU64() > (limit >> fractionBits))
      throw std::overflow_error("Decimal: value out of the 64-bit fixed-point range");
    std::uint64_t frac = 0;
    for (int i = 0; i < fractionBits; ++i) {
      remainder.Shl1();
      frac <<= 1;
      if (!(remainder < divisor)) {
        remainder.Sub(divisor);
        frac |= 1u;
      }
    }
    const std::uint64_t mag = (integral.ToU64() << fractionBits) | frac;
    if (mag > limit) throw std::overflow_error("Decimal: value out of the 64-bit fixed-point range");
    return static_cast<std::int64_t>(negative_ ? std::uint64_t{0} - mag : mag);
  }

  constexpr bool IsNegative() const { return negative_; }
  constexpr int Scale() const { return scale_; }

  // Plain digits with the stored number of decimal places ("-0.50", "12").
  std::string ToString() const;

  // Numeric equality: 1.50 equals 1.5.
  friend constexpr bool operator==(const Decimal& a, const Decimal& b) {
    Decimal x = a;
    Decimal y = b;
    StripZeros(x.coefficient_, x.scale_);
    StripZeros(y.coefficient_, y.scale_);
    return x.negative_ == y.negative_ && x.scale_ == y.scale_ && x.coefficient_ == y.coefficient_;
  }

 private:
  // Unsigned 128-bit integer in four 32-bit limbs, least significant first.
  struct UInt128 {
    std::uint32_t limb[4] = {0, 0, 0, 0};

    static constexpr UInt128 FromU64(std::uint64_t v) {
      UInt128 r;
      r.limb[0] = static_cast<std::uint32_t>(v);
      r.limb[1] = static_cast<std::uint32_t>(v >> 32);
      return r;
    }
    constexpr bool IsZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
    constexpr bool FitsU64() const { return (limb[2] | limb[3]) == 0; }
    constexpr std::uint64_t ToU64() const {
      return (static_cast<std::uint64_t>(limb[1]) << 32) | limb[0];
    }
    // this = this * m + a; false (and this unchanged) on overflow.
    constexpr bool MulAddSmall(std::uint32_t m, std::uint32_t a) {
      UInt128 r;
      std::uint64_t carry = a;
      for (int i = 0; i < 4; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(limb[i]) * m + carry;
        r.limb[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      if (carry != 0) return false;
      *this = r;
      return true;
    }
    // this /= d; returns the remainder.
    constexpr std::uint32_t DivModSmall(std::uint32_t d) {
      std::uint64_t rem = 0;
      for (int i = 3; i >= 0; --i) {
        const std::uint64_t cur = (rem << 32) | limb[i];
        limb[i] = static_cast<std::uint32_t>(cur / d);
        rem = cur % d;
      }
      return static_cast<std::uint32_t>(rem);
    }
    // this += o; false on overflow.
    constexpr bool Add(const UInt128& o) {
      UInt128 r;
      std::uint64_t carry = 0;
      for (int i = 0; i < 4; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(limb[i]) + o.limb[i] + carry;
        r.limb[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      if (carry != 0) return false;
      *this = r;
      return true;
    }
    // this -= o, for o <= this.
    constexpr void Sub(const UInt128& o) {
      std::int64_t borrow = 0;
      for (int i = 0; i < 4; ++i) {
        std::int64_t t = static_cast<std::int64_t>(limb[i]) - o.limb[i] - borrow;
        borrow = t < 0 ? 1 : 0;
        if (t < 0) t += std::int64_t{1} << 32;
        limb[i] = static_cast<std::uint32_t>(t);
      }
    }
    constexpr void Shl1() {
      for (int i = 3; i > 0; --i) limb[i] = (limb[i] << 1) | (limb[i - 1] >> 31);
      limb[0] <<= 1;
    }
    friend constexpr bool operator==(const UInt128& a, const UInt128& b) {
      return a.limb[0] == b.limb[0] && a.limb[1] == b.limb[1] && a.limb[2] == b.limb[2] &&
             a.limb[3] == b.limb[3];
    }
    friend constexpr bool operator<(const UInt128& a, const UInt128& b) {
      for (int i = 3; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
      return false;
    }
  };

  static constexpr std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  }
  static constexpr UInt128 Pow10(int n) {
    UInt128 r = UInt128::FromU64(1);
    for (int i = 0; i < n; ++i) r.MulAddSmall(10, 0);
    return r;
  }
  static constexpr void StripZeros(UInt128& c, int& scale) {
    if (c.IsZero()) {
      scale = 0;
      return;
    }
    while (scale > 0) {
      UInt128 q = c;
      if (q.DivModSmall(10) != 0) break;
      c = q;
      --scale;
    }
  }
  // out = integral * 10^scale + frac; false when it does not fit.
  static constexpr bool Compose(const UInt128& integral, const UInt128& frac, int scale,
                                UInt128& out) {
    UInt128 r = integral;
    for (int i = 0; i < scale; ++i)
      if (!r.MulAddSmall(10, 0)) return false;
    if (!r.Add(frac)) return false;
    out = r;
    return true;
  }

  UInt128 coefficient_{};
  int scale_ = 0;
  bool negative_ = false;
};

}  // namespace Drayfen::Math::FixedPoint
