#pragma once
// Names of the scene-object layers used by data files ("layer": "UI"). Known from the start:
// "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; others are added by the
// game (e.g. "Grid").

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LayerNames {
  // The layer of that name, none when unknown.
  static std::optional<int> Find(std::string_view name);
  // Names `layer` (0..31; another value is logged and ignored).
  static bool Set(std::string name, int layer);
  static void Reset();
};

}  // namespace engine
