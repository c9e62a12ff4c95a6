// Reading a 10,000-row table into rows, against a plain split of the same text into string cells.
#include <benchmark/benchmark.h>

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

void BM_PlainSplit(benchmark::State& state) {
  const std::string& text = Table();
  for (auto _ : state) {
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
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);

}  // namespace
