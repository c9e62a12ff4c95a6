/*
 * Reads one text line per call and cuts it into cells, with support for quoted commas and quotes.
 * The same row object can be passed in repeatedly, since its old cells are overwritten.
 */
#include "game/config/CsvFileReader.h"

#include <string>

namespace CsvHandle {

CsvFileReader::CsvFileReader(std::istream& stream) : in_(&stream) {}

CsvFileReader::CsvFileReader(const std::filesystem::path& path)
    : file_(std::make_unique<std::ifstream>(path, std::ios::binary)), in_(file_.get()) {}

bool CsvFileReader::ReadRow(CsvRow& row) {
  if (!in_ || !std::getline(*in_, row.LineText)) return false;
  // Lines ending in CR LF keep their CR after getline; left in, it would become part of the last
  // cell.
  if (!row.LineText.empty() && row.LineText.back() == '\r') row.LineText.pop_back();
  const std::string& line = row.LineText;
  if (line.empty()) return false;

  std::size_t pos = 0, count = 0;
  while (pos < line.size()) {
    std::string value;
    if (line[pos] == '"') {
      ++pos;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          // Two quotes in a row stand for one: "a""b" gives a"b.
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            value.push_back('"');
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        value.push_back(line[pos++]);
      }
      // Text between the closing quote and the next comma is dropped.
      while (pos < line.size() && line[pos] != ',') ++pos;
    } else {
      const std::size_t start = pos;
      while (pos < line.size() && line[pos] != ',') ++pos;
      value.assign(line, start, pos - start);
    }
    // Existing strings are reused; the resize after the loop drops cells left over from a longer
    // row.
    if (count < row.size())
      row[count] = std::move(value);
    else
      row.push_back(std::move(value));
    ++count;
    if (pos < line.size()) ++pos;  // the comma
  }
  row.resize(count);
  return !row.empty();
}

}  // namespace CsvHandle
