#pragma once
// Reads a CSV file line by line into rows.

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>

#include "game/config/CsvRow.h"

namespace CsvHandle {

class CsvFileReader {
 public:
  explicit CsvFileReader(std::istream& stream);
  explicit CsvFileReader(const std::filesystem::path& path);

  bool IsOpen() const { return in_ != nullptr && static_cast<bool>(*in_); }
  // Reads and splits the next line; false at the end or on an empty line.
  bool ReadRow(CsvRow& row);

 private:
  std::unique_ptr<std::ifstream> file_;
  std::istream* in_ = nullptr;
};

}  // namespace CsvHandle
