/*
 * Splits text into rows of cells in one pass. Characters gather in a cell, a comma moves it to the
 * row, and a line break or the end of the text moves the row to the result. On an error the rows
 * are emptied, so a caller never sees half a table.
 */
#include "engine/l10n/CsvCells.h"

namespace engine::l10n {

bool ReadCsvCells(std::string_view text, CsvRows& rows, std::string& error) {
  rows.clear();
  std::vector<std::string> row;
  std::string cell;
  bool rowHasContent = false;  // any character seen on this row (a blank line has none)
  // A quote opens a quoted cell only while this is true; in ab"c it is ordinary text.
  bool cellStart = true;       // nothing of the current cell read yet
  std::size_t line = 1;
  std::size_t i = 0;
  const std::size_t n = text.size();

  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
  };
  auto endRow = [&] {
    // Text ending in a line break adds no extra row, while a line holding only "" still gives one
    // empty cell.
    if (rowHasContent) {
      endCell();
      rows.push_back(std::move(row));
    }
    row.clear();
    cell.clear();
    rowHasContent = false;
  };
  auto isRowEnd = [&](std::size_t at) { return at < n && (text[at] == '\n' || text[at] == '\r'); };
  auto skipRowEnd = [&] {  // at a '\r' or '\n'
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    ++i;
    ++line;
  };

  while (i < n) {
    const char c = text[i];
    if (c == '"' && cellStart) {
      // Quoted cell.
      rowHasContent = true;
      cellStart = false;
      const std::size_t startLine = line;
      ++i;
      bool closed = false;
      while (i < n) {
        if (text[i] == '"') {
          // A doubled quote stands for one: "a""b" is read as a"b.
          if (i + 1 < n && text[i + 1] == '"') {
            cell.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (text[i] == '\n') ++line;
        cell.push_back(text[i]);
        ++i;
      }
      if (!closed) {
        error = "line " + std::to_string(startLine) + ": quoted cell is not closed";
        rows.clear();
        return false;
      }
      // The row end or comma is left unread here for the main loop to handle.
      if (i < n && text[i] != ',' && !isRowEnd(i)) {
        error = "line " + std::to_string(line) + ": text after a closing quote";
        rows.clear();
        return false;
      }
      continue;
    }
    if (c == ',') {
      rowHasContent = true;
      endCell();
      cellStart = true;
      ++i;
      continue;
    }
    if (c == '\n' || c == '\r') {
      endRow();
      skipRowEnd();
      cellStart = true;
      continue;
    }
    rowHasContent = true;
    cellStart = false;
    cell.push_back(c);
    ++i;
  }
  endRow();
  return true;
}

}  // namespace engine::l10n
