/*
 * Joins cells with commas into LineText and sends that text to the stream, so writing a row also
 * changes the row object.
 */
#include "game/config/CsvFileWriter.h"

namespace CsvHandle {

CsvFileWriter::CsvFileWriter(std::ostream& stream) : out_(&stream) {}

CsvFileWriter::CsvFileWriter(const std::filesystem::path& path, bool append)
    : file_(std::make_unique<std::ofstream>(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc))),
      out_(file_.get()) {}

void CsvFileWriter::FormatRow(CsvRow* row) {
  if (!row) return;
  std::string line;
  bool first = true;
  for (const auto& cell : *row) {
    if (!first) line.push_back(',');
    first = false;
    // Only cells with a quote or comma are wrapped, and each inner quote is doubled: a"b becomes
    // "a""b".
    if (cell.find_first_of("\",") != std::string::npos) {
      line.push_back('"');
      for (char c : cell) {
        if (c == '"') line.push_back('"');
        line.push_back(c);
      }
      line.push_back('"');
    } else {
      line += cell;
    }
  }
  row->LineText = std::move(line);
}

void CsvFileWriter::WriteRow(CsvRow& row) {
  FormatRow(&row);
  if (out_) *out_ << row.LineText << '\n';
}

// Adds the row at the stream's current position; no earlier line is altered.
void CsvFileWriter::ReplaceRow(int /*index*/, CsvRow& row) {
  WriteRow(row);
}

void CsvFileWriter::Flush() {
  if (out_) out_->flush();
}

}  // namespace CsvHandle
