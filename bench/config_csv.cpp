// Reading a 10,000-row table into rows, against a plain split of the same text into string cells.
// Targets: at least 150 MB/s, at most 1.5 times the plain split.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/config/CsvHelper.h"

namespace {

struct BenchRow {
  int ID = 0;
  std::string Name;
  int Hp = 0;
  int Attack = 0;
  float AttackSpeed = 0;
  float MoveSpeed = 0;
  std::vector<int> Drops;
  std::string Model;
  static void DescribeColumns(CsvHandle::Refect<BenchRow>& r) {
    r.Add("ID", &BenchRow::ID).Add("Name", &BenchRow::Name).Add("Hp", &BenchRow::Hp).Add("Attack", &BenchRow::Attack);
    r.Add("AttackSpeed", &BenchRow::AttackSpeed).Add("MoveSpeed", &BenchRow::MoveSpeed).Add("Drops", &BenchRow::Drops);
    r.Add("Model", &BenchRow::Model);
  }
};

const std::string& Table() {
  static const std::string text = [] {
    std::string t = "# unit growth\nID,Name,Hp,Attack,AttackSpeed,MoveSpeed,Drops,Model\n";
    for (int i = 0; i < 10000; ++i)
      t += std::to_string(100000 + i) + ",Unit " + std::to_string(i) + "," + std::to_string(1000 + i) + "," +
           std::to_string(50 + i % 70) + ",1.25,0.75,\"101,102," + std::to_string(i % 9) + "\",Unit_" +
           std::to_string(100000 + i) + "\n";
    return t;
  }();
  return text;
}

void BM_ReadContent(benchmark::State& state) {
  const std::string& text = Table();
  for (auto _ : state) {
    auto rows = CsvHandle::CsvHelper::ReadContent<BenchRow>(text, '#');
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadContent)->Unit(benchmark::kMillisecond);

// Every line split into string cells at every comma, nothing converted.
std::vector<std::vector<std::string>> PlainSplit(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i != text.size() && text[i] != '\n') continue;
    std::vector<std::string> cells;
    std::size_t cellStart = start;
    for (std::size_t j = start; j <= i; ++j) {
      if (j == i || text[j] == ',') {
        cells.emplace_back(text, cellStart, j - cellStart);
        cellStart = j + 1;
      }
    }
    rows.push_back(std::move(cells));
    start = i + 1;
  }
  return rows;
}

void BM_PlainSplit(benchmark::State& state) {
  const std::string& text = Table();
  for (auto _ : state) {
    auto rows = PlainSplit(text);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that the machine's load falls on both alike; the
// counters give the speed of each (MB/s, results freed included) and their time ratio.
void BM_ReadOverPlainRatio(benchmark::State& state) {
  const std::string& text = Table();
  double read = 0, plain = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      auto rows = CsvHandle::CsvHelper::ReadContent<BenchRow>(text, '#');
      benchmark::DoNotOptimize(rows.data());
    }
    const auto t1 = Clock::now();
    {
      auto rows = PlainSplit(text);
      benchmark::DoNotOptimize(rows.data());
    }
    const auto t2 = Clock::now();
    read += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(text.size()) / 1e6;
  state.counters["read_MBps"] = read > 0 ? megabytes / read : 0;
  state.counters["plain_MBps"] = plain > 0 ? megabytes / plain : 0;
  state.counters["ratio"] = plain > 0 ? read / plain : 0;
}
BENCHMARK(BM_ReadOverPlainRatio)->Unit(benchmark::kMillisecond);

}  // namespace
