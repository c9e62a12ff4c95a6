#pragma once
// Reads the map builder's cell value map from the built-in resource text "map1": line i, cell j
// (comma separated) holding an int v gives v under cell (j - 20, 0, 20 - i).

#include <map>

#include "engine/math/Vector3Int.h"

namespace Velmora_Art::Integration::Scripts {

class MapConfigHandler {
 public:
  struct CellOrder {
    bool operator()(const engine::Vector3Int& a, const engine::Vector3Int& b) const {
      if (a.x != b.x) return a.x < b.x;
      if (a.y != b.y) return a.y < b.y;
      return a.z < b.z;
    }
  };
  using CellValues = std::map<engine::Vector3Int, int, CellOrder>;

  // Cells that do not hold an int are skipped; a later cell of the same key replaces an earlier
  // one. Without the resource: an error is logged and the map is empty.
  static CellValues LoadConfig();
};

}  // namespace Velmora_Art::Integration::Scripts
