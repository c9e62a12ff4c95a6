#pragma once
// Display metadata of a debug option, read by the debug options panel.

#include <optional>
#include <string>

namespace engine {

struct DebugOptionInfo {
  std::string category;
  std::string displayName;  // empty: the member name is shown
  int sort = 0;             // priority within the category, lower first
  double step = 1.0;        // numbers: the editor's increment
  std::optional<double> min;  // numbers: the editor's range
  std::optional<double> max;
};

}  // namespace engine
