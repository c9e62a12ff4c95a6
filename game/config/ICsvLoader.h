#pragma once
// Loaders of table texts by path.

#include <optional>
#include <string>
#include <string_view>

namespace StandardAsset::CsvTable {

class ICsvLoader {
 public:
  virtual ~ICsvLoader() = default;
  // The table text, or nothing when it cannot be had.
  virtual std::optional<std::string> LoadTable(std::string_view path) = 0;
};

}  // namespace StandardAsset::CsvTable
