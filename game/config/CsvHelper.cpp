/*
 * Supplies the parts of the table reader that do not depend on the row type. ReadContent takes the
 * notes and column names through Header, then draws further lines from LineCursor and passes each
 * data line to CsvCellBuffer::Split. The resulting cells are string views, not copies, so the text
 * must stay alive throughout. The converter registry is consulted when a row type is first bound,
 * so a custom converter must be registered before the first read of a type that needs it.
 */
#include "game/config/CsvHelper.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Lifecycle.h"
#include "game/config/BaseTypeConvert.h"

namespace CsvHandle {

char CsvHelper::noteChar = '#';
std::vector<std::string> CsvHelper::m_lastFileTitleNote;

namespace {

struct ConvertRegistry {
  std::vector<std::pair<std::type_index, std::shared_ptr<ICustomConvert>>> entries;
};

// All types served by BaseTypeConvert share one instance of it.
ConvertRegistry BuiltIn() {
  ConvertRegistry r;
  auto base = std::make_shared<BaseTypeConvert>();
  for (auto t : BaseTypeConvert::Attribute().Types) r.entries.emplace_back(t, base);
  return r;
}

// The converters, the note character and the last notes are process-wide: a lifecycle reset
// goes back to the built-in ones.
ConvertRegistry& Registry() {
  static ConvertRegistry registry = BuiltIn();
  static const bool hooked = engine::Lifecycle::OnReset([] {
    registry = BuiltIn();
    CsvHelper::noteChar = '#';
    CsvHelper::ResetLastFileTitleNote();
  });
  (void)hooked;
  return registry;
}

// Left in place, the mark would stick to the first column name, and that column would match no
// field.
std::string_view StripByteOrderMark(std::string_view s) {
  if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

std::string_view CutEnds(std::string_view s) {
  return s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string_view{};
}

}  // namespace

const ICustomConvert* CsvHelper::FindConvert(std::type_index type) {
  for (const auto& [t, c] : Registry().entries)
    if (t == type) return c.get();
  return nullptr;
}

void CsvHelper::RegisterConvert(std::shared_ptr<ICustomConvert> convert, const CustomConvertAttribute& attribute) {
  auto& entries = Registry().entries;
  for (auto type : attribute.Types) {
    bool found = false;
    for (auto& [t, c] : entries) {
      if (t != type) continue;
      found = true;
      if (!attribute.CanReplace) c = convert;
    }
    if (!found) entries.emplace_back(type, convert);
  }
}

// The second form catches a note whose first cell was written in quotes.
bool CsvHelper::IsNoteLine(std::string_view line, char note) {
  return (!line.empty() && line[0] == note) || (line.size() >= 2 && line[0] == '"' && line[1] == note);
}

bool CsvHelper::LineCursor::Next(std::string_view& line) {
  while (!rest.empty()) {
    const char* begin = rest.data();
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', rest.size()));
    std::size_t length = lf ? static_cast<std::size_t>(lf - begin) : rest.size();
    // A CR ends a line as well, so CR LF leaves an empty piece that is skipped uncounted: in
    // "a\r\n\r\nb" line b has number 2.
    if (const void* cr = std::memchr(begin, '\r', length))
      length = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    line = rest.substr(0, length);
    // The last line may have no line end; length + 1 would then exceed the rest, which
    // remove_prefix does not allow.
    rest.remove_prefix(std::min(length + 1, rest.size()));
    if (length > 0) {
      ++number;
      return true;
    }
  }
  return false;
}

std::vector<std::string_view> CsvHelper::SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  LineCursor cursor{content};
  std::string_view line;
  while (cursor.Next(line)) lines.push_back(line);
  return lines;
}

void CsvHelper::AppendDelESC(std::string& out, std::string_view str, char esc) {
  for (std::size_t i = 0; i < str.size(); ++i) {
    if (str[i] == esc) {
      if (i + 1 == str.size()) throw CsvError("escape character at the end of '" + std::string(str) + "'");
      out.push_back(str[++i]);
    } else {
      out.push_back(str[i]);
    }
  }
}

std::string CsvHelper::DelESC(std::string_view str, char esc) {
  std::string out;
  out.reserve(str.size());
  AppendDelESC(out, str, esc);
  return out;
}

// A cell that starts with a quote runs over commas until its quotes balance. In 1,"a,b",3 the
// piece "a has one quote and stays open, b" closes it, and the cell is a,b. Doubled quotes add two
// and leave the parity unchanged.
void CsvCellBuffer::Split(std::string_view line) {
  cells_.clear();
  text_.clear();
  // Quoted cells only lose characters: their text never outgrows the line, so views into text_ stay put.
  text_.reserve(line.size());
  const char* const data = line.data();
  const std::size_t n = line.size();
  std::size_t pieceStart = 0;  // the piece between two commas
  std::size_t cellStart = 0;   // a quoted cell still open over commas
  bool queued = false;
  std::size_t quotes = 0;
  for (std::size_t i = 0;; ++i) {
    while (i < n && data[i] != ',' && data[i] != '"') ++i;
    if (i < n && data[i] == '"') {
      ++quotes;
      continue;
    }
    const bool oddQuotes = quotes % 2 == 1;
    if (!queued) {
      // The position test comes first because an empty cell after a final comma has no character
      // to look at.
      if (i == pieceStart || data[pieceStart] != '"')
        cells_.push_back(line.substr(pieceStart, i - pieceStart));
      else if (!oddQuotes)
        AddQuoted(line.substr(pieceStart, i - pieceStart));
      else {
        cellStart = pieceStart;
        queued = true;
      }
    } else if (oddQuotes) {
      AddQuoted(line.substr(cellStart, i - cellStart));
      queued = false;
    }
    if (i >= n) break;
    pieceStart = i + 1;
    quotes = 0;
  }
  // a quoted cell still open at the end is dropped
}

void CsvCellBuffer::AddQuoted(std::string_view quoted) {
  const std::string_view inner = CutEnds(quoted);
  if (inner.find('"') == std::string_view::npos) {
    cells_.push_back(inner);
    return;
  }
  const std::size_t from = text_.size();
  CsvHelper::AppendDelESC(text_, inner, '"');
  cells_.push_back(std::string_view(text_).substr(from));
}

// Copies the cells, since the views die with the local buffer.
std::vector<std::string> CsvHelper::SplitCells(std::string_view line) {
  CsvCellBuffer cells;
  cells.Split(line);
  return {cells.begin(), cells.end()};
}

std::vector<std::string> CsvHelper::SpiltArray(std::string_view cell) {
  std::vector<std::string> elements;
  std::string joined;
  // Copied at once, because an element may view joined, which later elements overwrite. The cell
  // a\,b,c gives a,b and c.
  EachArrayElement(cell, joined, [&](std::string_view element) { elements.emplace_back(element); });
  return elements;
}

std::vector<std::string_view> CsvHelper::Header(LineCursor& lines, char note) {
  lines.rest = StripByteOrderMark(lines.rest);
  m_lastFileTitleNote.clear();
  std::string_view line;
  bool found = false;
  while ((found = lines.Next(line)) && IsNoteLine(line, note)) m_lastFileTitleNote.emplace_back(line);
  if (!found) throw CsvError("the table has no header line");
  // Only the ends of the whole line are trimmed; a blank after a comma stays in the name, and Find
  // then misses the field.
  const std::string_view headerLine = Trim(line);
  std::vector<std::string_view> names;
  std::size_t start = 0;
  // Runs one past the end to close the last name.
  for (std::size_t i = 0; i <= headerLine.size(); ++i) {
    if (i == headerLine.size() || headerLine[i] == ',') {
      names.push_back(headerLine.substr(start, i - start));
      start = i + 1;
    }
  }
  return names;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are for LineCursor to handle. An empty file gives an empty
  // text, which Header rejects.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CsvError("cannot open " + path.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace CsvHandle
