#pragma once
// The names of the scene-object layers (0..31), read from "Settings/Layers.json" of the built-in
// resources the first time they are needed (and again when the data folder changes):
//   {"layers": [{"index": 0, "name": "Default"}, {"index": 8, "name": "Grid"}, ...]}
// The file's list replaces the built-in one (0 Default, 1 UI, 2 IgnoreRaycast, 8 Grid, 9 Water,
// 10 Boundary, 11 SceneObject), which stays in use when the file is missing (a warning) or
// unreadable (an error). Masks are bit sets: layer n is bit n.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Layers {
  static constexpr int kCount = 32;

  // The layer of that name; -1 when no layer has it.
  static int FromName(std::string_view name);
  // The name of a layer; empty for an unnamed layer or one outside 0..31.
  static std::string Name(int layer);
  // The mask of the named layers; an unknown name adds nothing and is warned about.
  static int Mask(std::initializer_list<std::string_view> names);
  static int Mask(const std::vector<std::string>& names);
  // Every layer but IgnoreRaycast.
  static int DefaultRaycastMask();
  static bool Contains(int mask, int layer);

  // Reads the file again now.
  static void Reload();
  // Replaces the table from a text in the file's form (errors logged, defaults kept on failure).
  static void LoadFromText(std::string_view text, std::string_view origin);
};

}  // namespace engine
