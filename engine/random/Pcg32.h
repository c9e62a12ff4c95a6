/*
 * Produces a repeatable sequence of 32-bit numbers: seeding sets the state and increment, and each
 * draw advances the state and scrambles its old value.
 */
#pragma once
// PCG32 (XSH-RR): 64-bit state, 32-bit output, selectable stream.

#include <cstdint>

namespace engine {

class Pcg32 {
 public:
  Pcg32(std::uint64_t seed, std::uint64_t stream) { Seed(seed, stream); }

  void Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0u;
    // The low bit keeps the increment odd, which the full period needs; stream 54 gives 109.
    increment_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined at rotation 0, into 0.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
  }

  // Uniform in [0, bound) without bias; 0 when bound is 0.
  std::uint32_t NextBelow(std::uint32_t bound) {
    if (bound == 0u) return 0u;
    // This is 2^32 mod bound. For bound 10 it is 6, so draws 0 to 5 are redrawn and each remainder
    // keeps equally many draws.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
      const std::uint32_t r = Next();
      if (r >= threshold) return r % bound;
    }
  }

  friend bool operator==(const Pcg32&, const Pcg32&) = default;

 private:
  std::uint64_t state_ = 0u;
  std::uint64_t increment_ = 1u;
};

}  // namespace engine
