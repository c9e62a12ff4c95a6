#pragma once
// One stored preference: its kind and value. A read of another kind yields the default.

#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

}  // namespace engine
