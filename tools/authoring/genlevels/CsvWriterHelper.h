#pragma once
// Writes a list of records as a CSV table: a header of the record type's column names and one
// line per record, through the configuration's table writer (UTF-8 without byte-order mark,
// "\n" line ends, cells holding ',' or '"' quoted).
//
// Cells: enumerations as their integer value, int arrays joined by "," (and so quoted), other
// arrays empty, strings as they are, numbers and bools in their invariant text form; a value
// that cannot be read or formatted (a null record included) gives an empty cell.

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/config/CsvFileWriter.h"
#include "game/config/CsvRow.h"
#include "tools/authoring/genlevels/Refect.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

namespace detail {

// A list element as a record: the record itself, or what a shared pointer holds (maybe none).
template <class R>
struct RecordOf {
  using Type = R;
  static const R* Get(const R& element) { return &element; }
};
template <class T>
struct RecordOf<std::shared_ptr<T>> {
  using Type = T;
  static const T* Get(const std::shared_ptr<T>& element) { return element.get(); }
};

}  // namespace detail

class CsvWriterHelper {
 public:
  // A null list writes nothing. With `append` false the file is created or truncated and gets
  // the header; with `append` true the lines go to its end (created when missing). A file that
  // cannot be opened or written raises std::filesystem::filesystem_error.
  template <class R>
  static void WriteFile(const std::filesystem::path& path, const std::vector<R>* list, bool append);
  template <class R>
  static void WriteFile(const std::filesystem::path& path, const std::vector<R>& list, bool append) {
    WriteFile(path, &list, append);
  }

  // The cached columns of T, made on its first use.
  template <class T>
  static const Refect<T>& GetRefect() {
    static const Refect<T> refect = Refect<T>::Make();
    return refect;
  }

  // One table cell from a column's value.
  static std::string CellText(const std::any& value);

 private:
  [[noreturn]] static void Fail(const std::filesystem::path& path, const char* what);
};

template <class R>
void CsvWriterHelper::WriteFile(const std::filesystem::path& path, const std::vector<R>* list, bool append) {
  if (!list) return;
  using T = typename detail::RecordOf<R>::Type;
  const Refect<T>& refect = GetRefect<T>();
  CsvHandle::CsvFileWriter writer(path, append);
  if (!writer.IsOpen()) Fail(path, "the table file cannot be opened");
  if (!append) {
    CsvHandle::CsvRow header;
    for (const auto& column : refect.Property) header.push_back(column.name);
    writer.WriteRow(header);
  }
  for (const R& element : *list) {
    const T* record = detail::RecordOf<R>::Get(element);
    CsvHandle::CsvRow row;
    row.reserve(refect.Property.size());
    for (const auto& column : refect.Property) {
      std::string cell;
      if (record) {
        try {
          cell = CellText(column.value(*record));
        } catch (...) {
          cell.clear();
        }
      }
      row.push_back(std::move(cell));
    }
    writer.WriteRow(row);
  }
  writer.Flush();
  if (!writer.IsOpen()) Fail(path, "the table file cannot be written");
}

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
