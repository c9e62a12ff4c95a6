/*
 * Turns terrain rules into tables of cell texts in two stages joined by the rule's island string:
 * the split writes row sizes into it, and the row builder parses them back. While rows are built,
 * their cells are collected as numbers in two pools, row ends and inner cells, from which
 * decorations are then drawn without repeats. The split sets minPrivate and the remainder step
 * reads it, so a split has to run first.
 */
#include "tools/authoring/terrain/MapReadQuickly.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/platform/Folders.h"
#include "tools/authoring/TextPieces.h"
#include "tools/authoring/profile/ProfileUtils.h"

using CsvConfigeData::ConfIsLandTerrain;

namespace {

constexpr const char* kForest = ";Forest_ice";
constexpr int kColumns = ConfIsLandTerrain::MaxSize;

// Row number and column as one candidate int; a row whose number does not fit raises.
int CellNumber(int row, int column) {
  // Both bounds keep the result below within int: the largest row allowed, 21474836, gives
  // 2147483611 with column 11.
  if (row > (INT_MAX - kColumns) / 100 || row < INT_MIN / 100)
    throw std::out_of_range("terrain row " + std::to_string(row) + " is too large to number its cells");
  return row * 100 + column;
}

}  // namespace

const std::string& MapReadQuickly::EditIslandTerrainPath() {
  static const std::string path = engine::platform::Folders::DataPath().string() + "/MapReadQuickly/TerrainRead/";
  return path;
}

const std::string& MapReadQuickly::ExportEditIslandTerrainPath() {
  static const std::string path = engine::platform::Folders::DataPath().string() + "/MapReadQuickly/TerrainExport/";
  return path;
}

std::string MapReadQuickly::RuleFault(const ConfBatchTerrainRule& rule) {
  const std::string head = "ConfBatchTerrainRule row " + std::to_string(rule.ID) + ": ";
  if (rule.Row < 1 && rule.CellCount > 0)
    return head + "Row " + std::to_string(rule.Row) + " is below 1 with CellCount " + std::to_string(rule.CellCount) +
           "; rule skipped";
  if (rule.Column < 3 || rule.Column > kColumns)
    return head + "Column " + std::to_string(rule.Column) + " is outside 3..11; rule skipped";
  return {};
}

std::vector<int> MapReadQuickly::CreatTerrain(const std::vector<std::shared_ptr<ConfBatchTerrainRule>>& rules) {
  std::vector<int> skipped;
  int k = 0;
  for (const auto& rule : rules) {
    ++k;
    if (!rule) continue;
    if (const std::string fault = RuleFault(*rule); !fault.empty()) {
      engine::Debug::LogError(fault);
      skipped.push_back(rule->ID);
      continue;
    }
    rule->island = SplitGridNum(rule->CellCount, rule->Row, rule->Column);
    engine::Debug::LogFormat("第{0}关，{1}", k, rule->island);
    CreatOneLevelTerrain(*rule);
  }
  return skipped;
}

std::string MapReadQuickly::SplitGridNum(int cellCount, int maxRow, int maxCol) {
  // Up to 5 columns the minimum is 3; above that it grows by one for every two columns: 7 gives 4,
  // 8 gives 5 and 11 gives 6.
  minPrivate = maxCol <= 5 ? 3 : (maxCol - 4) / 2 + 3;
  if (cellCount < 1) return {};
  const int top = std::max(minPrivate, maxCol);
  int n = cellCount;
  std::vector<int> sizes;
  std::size_t index = 0;
  for (;;) {
    if (index == sizes.size()) sizes.push_back(0);
    // The clamp holds s in range whatever the draw returns, and the INT_MAX test keeps top + 1
    // from overflowing.
    const int s = std::clamp(draw(minPrivate, top == INT_MAX ? INT_MAX : top + 1), minPrivate, top);
    if (s <= n) {
      sizes[index++] = s;
      n -= s;
      if (n == 0) break;
      if (maxRow > 0 && index == static_cast<std::size_t>(maxRow)) index = 0;  // overwrites from the first row
    } else {
      // A remainder of at least minPrivate is a row by itself; it is below s, so it fits. A
      // smaller one goes to CheckEmpty and stays as a short row if that fails: 2 cells in all with
      // 7 columns give "2".
      if (n >= minPrivate || !CheckEmpty(sizes, n, maxCol)) sizes[index] = n;
      break;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (i) text.push_back(';');
    text += std::to_string(sizes[i]);
  }
  return text;
}

bool MapReadQuickly::CheckEmpty(std::vector<int>& sizes, int remainder, int maxCol) {
  if (sizes.empty()) return false;
  // The last entry is the place kept for the remainder, so the sums and searches cover only the
  // rows before it.
  const std::size_t earlier = sizes.size() - 1;
  long long room = 0;
  long long spare = 0;
  for (std::size_t i = 0; i < earlier; ++i) {
    room += static_cast<long long>(maxCol) - sizes[i];
    spare += static_cast<long long>(sizes[i]) - minPrivate;
  }
  // Sizes 7, 6, 5, 0 with remainder 2 and 7 columns have room for 3, so the smallest row grows
  // twice and the last entry goes: 7, 7, 6. While room is left, the smallest row is below maxCol,
  // so growing it cannot pass that limit.
  if (room >= remainder) {
    for (int t = 0; t < remainder; ++t) {
      std::size_t smallest = 0;
      for (std::size_t i = 1; i < earlier; ++i)
        if (sizes[i] < sizes[smallest]) smallest = i;
      ++sizes[smallest];
    }
    sizes.pop_back();
    return true;
  }
  // Sizes 7, 7, 0 with remainder 2 and minimum 4 lack 2 cells and have 6 to spare, so each full
  // row gives one: 6, 6, 4. With too little to spare, sizes stays unchanged.
  if (spare < static_cast<long long>(minPrivate) - remainder) return false;
  int n = remainder;
  while (n < minPrivate) {
    std::size_t largest = earlier;
    for (std::size_t i = 0; i < earlier; ++i)
      if (sizes[i] > minPrivate && (largest == earlier || sizes[i] > sizes[largest])) largest = i;
    if (largest == earlier) break;
    --sizes[largest];
    ++n;
  }
  sizes.back() = n;
  return true;
}

std::vector<ConfIsLandTerrain> MapReadQuickly::CreatOneLevelTerrain(const ConfBatchTerrainRule& rule) {
  std::vector<ConfIsLandTerrain> rows;
  std::vector<int> ends;
  std::vector<int> inner;
  int k = 0;
  for (const auto piece : authoring::SplitPieces(rule.island, ';'))
    rows.push_back(CreatOneTerrain(++k, rule.Column, authoring::ParseInt(piece).value_or(0), ends, inner));

  // Each pick removes its cell from its pool, so the loop ends early once both are empty.
  for (int d = 0; d < rule.DecorationCount && !(ends.empty() && inner.empty()); ++d) {
    std::vector<int>* list = draw(0, 100) < 70 ? &ends : &inner;
    if (list->empty()) list = list == &ends ? &inner : &ends;
    const int count = static_cast<int>(list->size());
    int pick = draw(0, count);
    if (pick < 0 || pick >= count) pick = 0;
    const int v = (*list)[static_cast<std::size_t>(pick)];
    list->erase(list->begin() + pick);
    // Number 307 is row 3, column 7; rows are numbered from 1, hence index 2.
    AddForest(rows[static_cast<std::size_t>(v / 100 - 1)], v % 100);
  }

  Pelvo::Utils::ProfileUtils::WriteFileToCSV(engine::Format("AutoGenTerrains/ConfIsLandTerrain{0}", rule.ID), rows);
  return rows;
}

ConfIsLandTerrain MapReadQuickly::CreatOneTerrain(int row, int maxCol, int count, std::vector<int>& ends,
                                                 std::vector<int>& inner) {
  ConfIsLandTerrain terrain;
  terrain.ID = row;
  const int columns = std::min(maxCol, kColumns);  // a row has no column beyond the eleventh
  std::array<bool, kColumns> taken{};
  const int middle = columns / 2;
  int takenCount = 0;
  int rightEnd = -1;
  int leftEnd = -1;
  auto take = [&](int column, int& end) {
    if (column < 0 || column >= columns || taken[static_cast<std::size_t>(column)]) return false;
    taken[static_cast<std::size_t>(column)] = true;
    end = column;
    return ++takenCount >= count;
  };
  // Cells go outwards from the middle, right before left: 4 cells in 7 columns take indexes 3, 4,
  // 2, 5, so the ends are 2 and 5. At t = 0 the left call is refused because the middle is taken,
  // so a single cell counts as the right end alone.
  for (int t = 0; middle - t >= 0; ++t) {
    if (take(middle + t, rightEnd) || take(middle - t, leftEnd)) break;
  }
  // The loop covers all kColumns, so columns past maxCol also get "999".
  for (int j = 0; j < kColumns; ++j) {
    if (taken[static_cast<std::size_t>(j)]) {
      const int number = CellNumber(row, j + 1);
      (j == rightEnd || j == leftEnd ? ends : inner).push_back(number);
      terrain.SetColInfo(j + 1, "1;0");
    } else {
      terrain.SetColInfo(j + 1, "999");
    }
  }
  return terrain;
}

void MapReadQuickly::AddForest(ConfIsLandTerrain& terrain, int col) {
  const std::string text = terrain.GetColInfo(col);
  if (text.empty() || text.find(kForest) != std::string::npos) return;
  terrain.SetColInfo(col, text + kForest);
}

void MapReadQuickly::Save(const std::string& folder, const std::string& fileName, const std::string& header,
                          const std::vector<std::vector<std::string>>& rows) {
  const std::string path = folder + "/" + fileName + ".csv";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    throw std::filesystem::filesystem_error("the table file cannot be opened", path,
                                            std::error_code(errno ? errno : EIO, std::generic_category()));
  out << header << '\n';
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) out << row[i] << (i + 1 < row.size() ? ',' : '\n');
  // Flushing first makes a failed write of buffered text show in the stream state tested next.
  out.flush();
  if (!out)
    throw std::filesystem::filesystem_error("the table file cannot be written", path,
                                            std::error_code(errno ? errno : EIO, std::generic_category()));
}

std::string MapReadQuickly::SplitGridNumCircle(int /*cellCount*/, int /*maxRow*/, int /*maxCol*/) {
  return {};
}

void MapReadQuickly::ReadData(std::vector<ConfIsLandTerrain>& /*rows*/, const std::string& /*path*/,
                              const std::string& /*fileName*/) {}
