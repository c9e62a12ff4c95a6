#pragma once
// Writes rows as CSV lines: UTF-8 without byte-order mark, the platform's line end.

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "game/config/CsvRow.h"

namespace CsvHandle {

class CsvFileWriter {
 public:
  explicit CsvFileWriter(std::ostream& stream);
  // Overwrites the file, or opens it at its end with `append`.
  explicit CsvFileWriter(const std::filesystem::path& path, bool append = false);

  bool IsOpen() const { return out_ != nullptr && static_cast<bool>(*out_); }
  void WriteRow(CsvRow& row);
  // The same as WriteRow; the index is not used.
  void ReplaceRow(int index, CsvRow& row);
  // Builds `LineText` from the cells.
  static void FormatRow(CsvRow* row);
  void Flush();

 private:
  std::unique_ptr<std::ofstream> file_;
  std::ostream* out_ = nullptr;
};

}  // namespace CsvHandle
