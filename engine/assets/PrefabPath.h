#pragma once
// "path[:Type]": an object of a prefab by its path from the root ("" = the root, "A/B" = child B
// of the root's child A), optionally with the registered type of one of its components.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PrefabPath {
  std::string path;
  std::string type;  // empty: the object itself (or the field's own type)

  // None when a path part is empty ("A//B", "/A", "A/") or the type after ':' is empty.
  static std::optional<PrefabPath> Parse(std::string_view text);
};

}  // namespace engine
