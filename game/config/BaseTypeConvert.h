#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "game/config/ICustomConvert.h"

namespace CsvHandle {

// Converts the base types: integers of every width, float, double, string, char, bool and
// enumerations (by name ignoring case, or by a number text).
class BaseTypeConvert final : public ICustomConvert {
 public:
  std::optional<std::any> Parse(std::type_index infoPropertyType, std::string_view csvStr,
                                const EnumInfo* enumInfo = nullptr) const override;
  static CustomConvertAttribute Attribute();

  // Typed forms of Parse for the types listed in Attribute(); `Parse` dispatches to them.
  template <class M>
  static std::optional<M> ParseAs(std::string_view text);
  static std::optional<long long> ParseEnum(std::string_view text, const EnumInfo& info);
  template <class M>
  static constexpr bool Serves() {
    return std::is_same_v<M, int> || std::is_same_v<M, std::uint32_t> || std::is_same_v<M, std::int16_t> ||
           std::is_same_v<M, std::uint16_t> || std::is_same_v<M, std::int64_t> || std::is_same_v<M, std::uint64_t> ||
           std::is_same_v<M, float> || std::is_same_v<M, double> || std::is_same_v<M, std::string> ||
           std::is_same_v<M, char> || std::is_same_v<M, std::uint8_t> || std::is_same_v<M, std::int8_t> ||
           std::is_same_v<M, bool>;
  }
};

}  // namespace CsvHandle
