#pragma once
// 32-bit integer arithmetic that wraps on overflow (two's complement) instead of being undefined.

#include <cstdint>

namespace HexInt {

constexpr int Add(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr int Sub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr int Mul(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr int Neg(int a) {
  return static_cast<int>(0u - static_cast<std::uint32_t>(a));
}

// |a - b| without overflow.
constexpr std::int64_t AbsDiff(int a, int b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
  return d < 0 ? -d : d;
}

}  // namespace HexInt
