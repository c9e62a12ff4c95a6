/*
 * Splits a reference text at its last ':' into path and type, then walks the path from slash to
 * slash to refuse empty parts.
 */
#include "engine/assets/PrefabPath.h"

namespace engine {

std::optional<PrefabPath> PrefabPath::Parse(std::string_view text) {
  PrefabPath out;
  const std::size_t colon = text.rfind(':');
  std::string_view path = text;
  if (colon != std::string_view::npos) {
    out.type = std::string(text.substr(colon + 1));
    if (out.type.empty()) return std::nullopt;
    path = text.substr(0, colon);
  }
  if (!path.empty()) {
    std::size_t start = 0;
    while (true) {
      const std::size_t slash = path.find('/', start);
      const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      // For "A/" the last step starts at the end of the text, so the part is empty and the
      // trailing slash is refused.
      if (part.empty()) return std::nullopt;
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
  }
  out.path = std::string(path);
  return out;
}

}  // namespace engine
