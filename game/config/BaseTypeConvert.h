#pragma once

#include "game/config/ICustomConvert.h"

namespace CsvHandle {

// Converts the base types: integers of every width, float, double, string, char, bool and
// enumerations (by name ignoring case, or by a number text).
class BaseTypeConvert final : public ICustomConvert {
 public:
  std::optional<std::any> Parse(std::type_index infoPropertyType, std::string_view csvStr,
                                const EnumInfo* enumInfo = nullptr) const override;
  static CustomConvertAttribute Attribute();
};

}  // namespace CsvHandle
