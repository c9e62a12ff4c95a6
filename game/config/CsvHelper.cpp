#include "game/config/CsvHelper.h"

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

std::size_t CountOf(std::string_view s, char c) {
  std::size_t n = 0;
  for (char x : s)
    if (x == c) ++n;
  return n;
}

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

std::string_view CsvHelper::Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool CsvHelper::IsNoteLine(std::string_view line, char note) {
  return (!line.empty() && line[0] == note) || (line.size() >= 2 && line[0] == '"' && line[1] == note);
}

std::vector<std::string_view> CsvHelper::SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= content.size(); ++i) {
    if (i == content.size() || content[i] == '\n' || content[i] == '\r') {
      if (i > start) lines.push_back(content.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

std::string CsvHelper::DelESC(std::string_view str, char esc) {
  std::string out;
  out.reserve(str.size());
  for (std::size_t i = 0; i < str.size(); ++i) {
    if (str[i] == esc) {
      if (i + 1 == str.size()) throw CsvError("escape character at the end of '" + std::string(str) + "'");
      out.push_back(str[++i]);
    } else {
      out.push_back(str[i]);
    }
  }
  return out;
}

std::vector<std::string> CsvHelper::SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  std::string queue;
  bool queued = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i != line.size() && line[i] != ',') continue;
    const std::string_view piece = line.substr(start, i - start);
    start = i + 1;
    const bool oddQuotes = CountOf(piece, '"') % 2 == 1;
    if (!queued) {
      if (piece.empty() || piece[0] != '"') {
        cells.emplace_back(piece);
      } else if (!oddQuotes) {
        cells.push_back(DelESC(CutEnds(piece), '"'));
      } else {
        queue.assign(piece);
        queued = true;
      }
    } else {
      queue.push_back(',');
      queue.append(piece);
      if (oddQuotes) {
        cells.push_back(DelESC(CutEnds(queue), '"'));
        queue.clear();
        queued = false;
      }
    }
  }
  return cells;  // a quoted cell still open at the end is dropped
}

std::vector<std::string> CsvHelper::SpiltArray(std::string_view cell) {
  std::vector<std::string> elements;
  if (cell.empty()) return elements;
  std::string queue;
  bool queued = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cell.size(); ++i) {
    if (i != cell.size() && cell[i] != ',') continue;
    std::string_view piece = cell.substr(start, i - start);
    start = i + 1;
    if (CountOf(piece, '\\') % 2 == 1) {
      piece.remove_suffix(1);
      if (queued) queue.push_back(',');
      queue.append(piece);
      queued = true;
    } else if (!queued) {
      elements.emplace_back(piece);
    } else {
      queue.push_back(',');
      queue.append(piece);
      elements.push_back(std::move(queue));
      queue.clear();
      queued = false;
    }
  }
  return elements;  // pieces still queued are dropped
}

std::vector<std::string_view> CsvHelper::Header(std::string_view content, char note,
                                                std::vector<std::string_view>& lines, std::size_t& next) {
  lines = SplitLines(StripByteOrderMark(content));
  m_lastFileTitleNote.clear();
  next = 0;
  while (next < lines.size() && IsNoteLine(lines[next], note)) m_lastFileTitleNote.emplace_back(lines[next++]);
  if (next == lines.size()) throw CsvError("the table has no header line");
  const std::string_view headerLine = Trim(lines[next++]);
  std::vector<std::string_view> names;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= headerLine.size(); ++i) {
    if (i == headerLine.size() || headerLine[i] == ',') {
      names.push_back(headerLine.substr(start, i - start));
      start = i + 1;
    }
  }
  return names;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CsvError("cannot open " + path.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace CsvHandle
