#pragma once
// Cells of a comma-separated text: rows end at "\n" or "\r\n", a cell that starts with '"' is
// quoted (commas, line breaks and doubled quotes "" inside it are kept as text). Blank lines are
// skipped.

#include <string>
#include <string_view>
#include <vector>

namespace engine::l10n {

using CsvRows = std::vector<std::vector<std::string>>;

// The rows of `text`; false with `error` set (line number and cause) when a quoted cell is not
// closed or a closing quote is followed by something other than a comma or the end of the row.
bool ReadCsvCells(std::string_view text, CsvRows& rows, std::string& error);

}  // namespace engine::l10n
