#pragma once

#include "game/config/ICsvLoader.h"

namespace StandardAsset::CsvTable {

// Reads a text file line by line and joins the lines with a line feed (none after the last).
class FileCsvLoader final : public ICsvLoader {
 public:
  std::optional<std::string> LoadTable(std::string_view path) override;
};

}  // namespace StandardAsset::CsvTable
