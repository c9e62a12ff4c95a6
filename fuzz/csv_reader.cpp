// Table texts from outside: the reader either yields rows or raises CsvError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/config/CsvFileReader.h"
#include "game/config/CsvHelper.h"

#include <sstream>

namespace {
enum class Kind { A = 1, B = 2 };

// Has one field for each kind of column: number, text, float, flag, enum and two lists, so a
// single input can reach each conversion.
struct FuzzRow {
  int ID = 0;
  std::string Name;
  float Rate = 0;
  bool Flag = false;
  Kind K = Kind::A;
  std::vector<int> Ints;
  std::vector<std::string> Strs;
  static void DescribeColumns(CsvHandle::Refect<FuzzRow>& r) {
    r.Add("ID", &FuzzRow::ID).Add("Name", &FuzzRow::Name).Add("Rate", &FuzzRow::Rate).Add("Flag", &FuzzRow::Flag);
    r.Add("K", &FuzzRow::K).Add("Ints", &FuzzRow::Ints).Add("Strs", &FuzzRow::Strs);
  }
};
}  // namespace

template <>
struct CsvHandle::CsvEnumNames<Kind> {
  // The numbers must stay equal to the enumerators of Kind.
  static EnumInfo Info() { return {{{"A", 1}, {"B", 2}}}; }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Only CsvError is an accepted refusal; another exception type escapes and fails the run.
  try {
    (void)CsvHandle::CsvHelper::ReadContent<FuzzRow>(text, '#');
  } catch (const CsvHandle::CsvError&) {
  }
  // Braces keep this from being parsed as a function declaration.
  std::istringstream in{std::string(text)};
  CsvHandle::CsvFileReader reader(in);
  CsvHandle::CsvRow row;
  while (reader.ReadRow(row)) {
  }
  return 0;
}
