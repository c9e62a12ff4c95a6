#pragma once
// Cell converters: turn a cell text into a value of a row field's type.

#include <any>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

namespace CsvHandle {

// Registry key under which enumerations are converted.
struct EnumType {};

// Names and values of an enumeration, for conversion by name.
struct EnumInfo {
  std::vector<std::pair<std::string_view, long long>> members;
};

class ICustomConvert {
 public:
  virtual ~ICustomConvert() = default;
  // The value for `csvStr` as `infoPropertyType`, or nothing. `enumInfo` is set for enumerations.
  // Malformed or out-of-range texts throw CsvError.
  virtual std::optional<std::any> Parse(std::type_index infoPropertyType, std::string_view csvStr,
                                        const EnumInfo* enumInfo = nullptr) const = 0;
};

// What a converter class declares it serves.
struct CustomConvertAttribute {
  std::vector<std::type_index> Types;
  bool CanReplace = false;
};

}  // namespace CsvHandle
