// Fixed-point operations side by side with the same operation on double, over the same 1024
// operands. "Throughput" keeps every independent result; "Latency" feeds each result into the next
// operation, so the loop runs at the operation's latency.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "fixedpoint/FixedPoint.h"

namespace {

using Drayfen::Math::FixedPoint::FixedPoint64;

// Times multiply, divide, square root and sine on FixedPoint64 and on double through shared loop
// templates. Pairs, NearOne and Unary each build one operand set from a fixed seed on first use
// and return that same set afterwards, so both number types work on equal values. The BM_
// functions pick an operand set and an operation and hand them to Throughput, Latency or
// UnaryLatency, which hold the timed loops.
constexpr std::size_t kCount = 1024;

template <class T>
struct Operands {
  // Both vectors must hold at least kCount elements, since the loops index them up to kCount
  // without a check.
  std::vector<T> a, b;
};

struct Inputs {
  Operands<double> d;
  Operands<FixedPoint64> f;
};

// Each value is drawn once and used as a double and as the same fixed-point value.
template <class DistA, class DistB>
Inputs Make(std::uint64_t seed, DistA da, DistB db) {
  Inputs in;
  std::mt19937_64 rng(seed);
  for (std::size_t i = 0; i < kCount; ++i) {
    in.f.a.emplace_back(da(rng));
    in.f.b.emplace_back(db(rng));
    // The double is read back from the fixed-point value and not taken from the draw, so both
    // sides hold the same number even where the conversion to fixed point rounded it.
    in.d.a.push_back(in.f.a.back().AsDouble());
    in.d.b.push_back(in.f.b.back().AsDouble());
  }
  return in;
}

// a in [-1000, 1000], b in [0.5, 100].
const Inputs& Pairs() {
  // Built on the first call. The benchmarks make that call while evaluating arguments, before the
  // timed loop starts.
  static const Inputs in = Make(5, std::uniform_real_distribution<double>(-1000, 1000),
                                std::uniform_real_distribution<double>(0.5, 100));
  return in;
}
// b close to 1, so that a chain of products or quotients stays in range.
const Inputs& NearOne() {
  // Over 1024 steps the factors multiply to between 0.999^1024, about 0.36, and 1.001^1024, about
  // 2.78. With a start value from 1 to 2, a chain therefore stays between about 0.36 and 5.6.
  static const Inputs in = Make(7, std::uniform_real_distribution<double>(1, 2),
                                std::uniform_real_distribution<double>(0.999, 1.001));
  return in;
}
// a: angles in [-10, 10] rad; b: values in [0, 1000].
const Inputs& Unary() {
  static const Inputs in = Make(6, std::uniform_real_distribution<double>(-10, 10),
                                std::uniform_real_distribution<double>(0, 1000));
  return in;
}

template <class T, class Op>
void Throughput(benchmark::State& state, const Operands<T>& ops, Op op) {
  const T* a = ops.a.data();
  const T* b = ops.b.data();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      T r = op(a[i], b[i]);
      // Each result is kept separately, as otherwise the compiler could drop operations whose
      // result is overwritten.
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

template <class T, class Op>
void Latency(benchmark::State& state, const Operands<T>& ops, Op op) {
  const T* b = ops.b.data();
  T acc = ops.a[0];
  for (auto _ : state) {
    // Each call needs the previous acc, so the operations can't overlap as they can in Throughput.
    for (std::size_t i = 0; i < kCount; ++i) acc = op(acc, b[i]);
    benchmark::DoNotOptimize(acc);
    // Restarts the chain from the same value. Without this the product would drift on from pass to
    // pass and could leave the range NearOne is chosen for.
    acc = ops.a[0];
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

// A chain of square roots or sines: x -> op(x + b).
template <class T, class Op>
void UnaryLatency(benchmark::State& state, const Operands<T>& ops, Op op) {
  const T* b = ops.b.data();
  for (auto _ : state) {
    T acc = ops.a[0];
    // The addend keeps the argument changing; repeated square roots alone would settle at 1. The
    // measured time includes this addition, for both number types.
    for (std::size_t i = 0; i < kCount; ++i) acc = op(acc + b[i]);
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

using F = FixedPoint64;
const auto kMulD = [](double x, double y) { return x * y; };
const auto kMulF = [](F x, F y) { return x * y; };
const auto kDivD = [](double x, double y) { return x / y; };
const auto kDivF = [](F x, F y) { return x / y; };
// The square root and sine functors ignore their second argument, which lets them fit the
// two-operand call in Throughput.
const auto kSqrtD = [](double x, double) { return std::sqrt(x); };
const auto kSqrtF = [](F x, F) { return F::Sqrt(x); };
const auto kSinD = [](double x, double) { return std::sin(x); };
const auto kSinF = [](F x, F) { return F::Sin(x); };

void BM_Multiply_Throughput_Double(benchmark::State& s) { Throughput(s, Pairs().d, kMulD); }
void BM_Multiply_Throughput_Fixed(benchmark::State& s) { Throughput(s, Pairs().f, kMulF); }
void BM_Multiply_Latency_Double(benchmark::State& s) { Latency(s, NearOne().d, kMulD); }
void BM_Multiply_Latency_Fixed(benchmark::State& s) { Latency(s, NearOne().f, kMulF); }
void BM_Divide_Throughput_Double(benchmark::State& s) { Throughput(s, Pairs().d, kDivD); }
void BM_Divide_Throughput_Fixed(benchmark::State& s) { Throughput(s, Pairs().f, kDivF); }
void BM_Divide_Latency_Double(benchmark::State& s) { Latency(s, NearOne().d, kDivD); }
void BM_Divide_Latency_Fixed(benchmark::State& s) { Latency(s, NearOne().f, kDivF); }
void BM_Sqrt_Throughput_Double(benchmark::State& s) {
  // Throughput passes a as the argument of the root, so the non-negative values of b are copied
  // into both places; Unary's own a holds negative angles. The temporary lives until the call
  // returns, which keeps the data pointers taken inside valid.
  Throughput(s, Operands<double>{Unary().d.b, Unary().d.b}, kSqrtD);
}
void BM_Sqrt_Throughput_Fixed(benchmark::State& s) { Throughput(s, Operands<F>{Unary().f.b, Unary().f.b}, kSqrtF); }
void BM_Sqrt_Latency_Double(benchmark::State& s) {
  // The start value and the addends both come from b, so the argument of the root never becomes
  // negative.
  UnaryLatency(s, Operands<double>{Unary().d.b, Unary().d.b}, [](double x) { return std::sqrt(x); });
}
void BM_Sqrt_Latency_Fixed(benchmark::State& s) {
  UnaryLatency(s, Operands<F>{Unary().f.b, Unary().f.b}, [](F x) { return F::Sqrt(x); });
}
void BM_Sin_Throughput_Double(benchmark::State& s) { Throughput(s, Unary().d, kSinD); }
void BM_Sin_Throughput_Fixed(benchmark::State& s) { Throughput(s, Unary().f, kSinF); }
void BM_Sin_Latency_Double(benchmark::State& s) {
  // The angles serve as start value and addends. A sine lies in [-1, 1], so after the first step
  // the arguments stay within [-11, 11], whereas addends from b would take them up to about 1000.
  UnaryLatency(s, Operands<double>{Unary().d.a, Unary().d.a}, [](double x) { return std::sin(x); });
}
void BM_Sin_Latency_Fixed(benchmark::State& s) {
  UnaryLatency(s, Operands<F>{Unary().f.a, Unary().f.a}, [](F x) { return F::Sin(x); });
}

}  // namespace

// Each double benchmark is registered just before its fixed-point partner, so the two results
// appear next to each other.
BENCHMARK(BM_Multiply_Throughput_Double);
BENCHMARK(BM_Multiply_Throughput_Fixed);
BENCHMARK(BM_Multiply_Latency_Double);
BENCHMARK(BM_Multiply_Latency_Fixed);
BENCHMARK(BM_Divide_Throughput_Double);
BENCHMARK(BM_Divide_Throughput_Fixed);
BENCHMARK(BM_Divide_Latency_Double);
BENCHMARK(BM_Divide_Latency_Fixed);
BENCHMARK(BM_Sqrt_Throughput_Double);
BENCHMARK(BM_Sqrt_Throughput_Fixed);
BENCHMARK(BM_Sqrt_Latency_Double);
BENCHMARK(BM_Sqrt_Latency_Fixed);
BENCHMARK(BM_Sin_Throughput_Double);
BENCHMARK(BM_Sin_Throughput_Fixed);
BENCHMARK(BM_Sin_Latency_Double);
BENCHMARK(BM_Sin_Latency_Fixed);
