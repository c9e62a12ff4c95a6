/*
 * Turns a type-erased column value into the text of one CSV cell and raises the table writer's
 * file errors. The held type is tested in turn, strings and int lists first, then plain numbers;
 * other types give an empty cell.
 */
#include "tools/authoring/genlevels/CsvWriterHelper.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/log/Format.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

namespace {

// The pointer form of any_cast returns null on a type mismatch instead of throwing, so attempts
// can be chained.
template <class V>
bool Try(const std::any& value, std::string& text) {
  const V* v = std::any_cast<V>(&value);
  if (!v) return false;
  text = engine::Format("{0}", *v);
  return true;
}

}  // namespace

std::string CsvWriterHelper::CellText(const std::any& value) {
  if (!value.has_value()) return {};
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  if (const auto* ints = std::any_cast<std::vector<int>>(&value)) {
    std::string joined;
    for (std::size_t i = 0; i < ints->size(); ++i) {
      if (i) joined.push_back(',');
      joined += std::to_string((*ints)[i]);
    }
    return joined;
  }
  std::string text;
  // any_cast matches exact types without conversion, so long and long long need separate attempts
  // even where their sizes agree.
  if (Try<int>(value, text) || Try<long long>(value, text) || Try<long>(value, text) ||
      Try<short>(value, text) || Try<signed char>(value, text) || Try<unsigned>(value, text) ||
      Try<unsigned long>(value, text) || Try<unsigned long long>(value, text) || Try<unsigned short>(value, text) ||
      Try<unsigned char>(value, text) || Try<float>(value, text) || Try<double>(value, text) ||
      Try<bool>(value, text) || Try<char>(value, text))
    return text;
  return {};  // arrays of other elements, and values without a text form
}

void CsvWriterHelper::Fail(const std::filesystem::path& path, const char* what) {
  // A stream can fail with errno at 0, which would read as success in an error_code, so EIO
  // replaces it.
  const int error = errno != 0 ? errno : EIO;
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
