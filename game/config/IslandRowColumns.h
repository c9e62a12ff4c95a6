#pragma once
// The numbered columns Col1..ColN of an island row table: lookup by column number, setting by
// number, and binding of the columns by name. `Row` lists its column fields in `Columns()`.

#include <array>
#include <cstddef>
#include <string>

#include "game/config/CsvHelper.h"

namespace CsvConfigeData {

template <class Row, class V, std::size_t N>
class IslandRowColumns {
 public:
  using Value = V;
  static constexpr std::size_t ColumnCount = N;
  using ColumnList = std::array<V Row::*, N>;

  // Column 1 to N; the zero value (0 or the empty text) for any other number.
  V GetColInfo(int col) const {
    if (col < 1 || static_cast<std::size_t>(col) > N) return V{};
    return static_cast<const Row&>(*this).*Row::Columns()[static_cast<std::size_t>(col - 1)];
  }

 protected:
  // Sets column 1 to N; other numbers are ignored.
  void SetColumn(int col, V value) {
    if (col < 1 || static_cast<std::size_t>(col) > N) return;
    static_cast<Row&>(*this).*Row::Columns()[static_cast<std::size_t>(col - 1)] = std::move(value);
  }
  void SetEveryColumn(const V& value) {
    for (auto m : Row::Columns()) static_cast<Row&>(*this).*m = value;
  }
  // Binds "ID" and "Col1".."ColN".
  static void DescribeIslandColumns(CsvHandle::Refect<Row>& r) {
    r.Add("ID", &Row::ID);
    for (std::size_t i = 0; i < N; ++i) r.Add("Col" + std::to_string(i + 1), Row::Columns()[i]);
  }
};

}  // namespace CsvConfigeData
