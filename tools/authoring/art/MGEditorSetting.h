#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace Velmora_Art::Integration::Scripts {

// Grid of the map builder: its size in cells, the world position of cell (0, 0, 0), the gap
// between cells and the cell size.
class MGEditorSetting {
 public:
  engine::Vector3Int mapSize{1, 1, 1};
  engine::Vector3 centerOffset{};
  engine::Vector3 gap{};
  engine::Vector3 cellSize{1, 1, 1};

  engine::Vector3 halfCellSize() const { return cellSize * 0.5f; }

  // The built-in 40 x 40 map of unit cells without gaps, cell (0, 0, 0) centred at (0.5, 0, -0.5).
  static MGEditorSetting BuildIn() {
    MGEditorSetting s;
    s.mapSize = {40, 1, 40};
    s.cellSize = {1, 1, 1};
    s.gap = {};
    s.centerOffset = {s.cellSize.x / 2, 0, -s.cellSize.z / 2};
    return s;
  }
};

}  // namespace Velmora_Art::Integration::Scripts
