#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// Starting island of a player map, one row (tables "ConfPlayerIsLandTerrain" + map id).
class ConfPlayerIsLandTerrain : public BaseConfData<ConfPlayerIsLandTerrain> {
 public:
  static constexpr std::string_view TypeName = "ConfPlayerIsLandTerrain";

  int ID = 0;
  std::string Col1;
  std::string Col2;
  std::string Col3;
  std::string Col4;
  std::string Col5;
  std::string Col6;

  // Column 1 to 6; the empty text for any other number.
  std::string GetColInfo(int col) const { return col >= 1 && col <= 6 ? this->*Columns()[static_cast<std::size_t>(col - 1)] : std::string{}; }

  static void DescribeColumns(CsvHandle::Refect<ConfPlayerIsLandTerrain>& r) {
    r.Add("ID", &ConfPlayerIsLandTerrain::ID);
    for (std::size_t i = 0; i < Columns().size(); ++i) r.Add("Col" + std::to_string(i + 1), Columns()[i]);
  }

 private:
  static const std::array<std::string ConfPlayerIsLandTerrain::*, 6>& Columns() {
    static const std::array<std::string ConfPlayerIsLandTerrain::*, 6> columns{&ConfPlayerIsLandTerrain::Col1, &ConfPlayerIsLandTerrain::Col2, &ConfPlayerIsLandTerrain::Col3, &ConfPlayerIsLandTerrain::Col4, &ConfPlayerIsLandTerrain::Col5, &ConfPlayerIsLandTerrain::Col6};
    return columns;
  }
};

}  // namespace CsvConfigeData
