#pragma once
// Grid arithmetic of the map builder. An object of `size` cells is anchored at cell p and extends
// towards +x and -z; sizes halve in floats where a centre is placed and in ints where a cell is
// found. Integer sums wrap instead of overflowing; a world point far outside the int range maps to
// the nearest representable cell.

#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tools/authoring/art/MGEditorSetting.h"

namespace Velmora_Art::Integration::Scripts {

class MGEditorCalc {
 public:
  // centerOffset + p * (cellSize + gap).
  static engine::Vector3 CalcWorldPosition(const engine::Vector3Int& p, const MGEditorSetting& s);
  static engine::Vector3 CalcWorldPosition(int x, int y, int z, const MGEditorSetting& s) {
    return CalcWorldPosition(engine::Vector3Int(x, y, z), s);
  }
  // Centre of an object of `size` cells anchored at p.
  static engine::Vector3 CalcPlacePosition(const engine::Vector3Int& p, const engine::Vector3Int& size,
                                           const MGEditorSetting& s);
  // The cell holding a world point.
  static engine::Vector3Int CalcHitPosition(const engine::Vector3& worldPos, const MGEditorSetting& s);
  // The anchor cell of an object of `size` cells centred at placePos.
  static engine::Vector3Int PlaceToIntPos(const engine::Vector3& placePos, const engine::Vector3Int& size,
                                          const MGEditorSetting& s);
  // The lowest and the highest cell an object covers.
  static std::pair<engine::Vector3Int, engine::Vector3Int> CalcMinMax(const engine::Vector3Int& position,
                                                                      const engine::Vector3Int& size);
  // World box of an object of `size` cells anchored at p.
  static engine::Bounds CalcBounds(const engine::Vector3Int& p, const engine::Vector3Int& size,
                                   const MGEditorSetting& s);
  // cellSize * size.
  static engine::Vector3 CalcWorldSize(const engine::Vector3Int& size, const MGEditorSetting& s);
  // min <= position <= max on all three axes.
  static bool InBounds(const engine::Vector3Int& position, const engine::Vector3Int& min,
                       const engine::Vector3Int& max);
};

}  // namespace Velmora_Art::Integration::Scripts
