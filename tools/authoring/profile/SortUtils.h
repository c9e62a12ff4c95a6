#pragma once

#include "engine/math/Vector2Int.h"

namespace Pelvo::Utils {

class SortUtils {
 public:
  // b.x compared with a.x (-1, 0 or 1): a sort by it orders pairs by x descending; y is ignored.
  static int Compare(const engine::Vector2Int& a, const engine::Vector2Int& b) {
    return (b.x > a.x) - (b.x < a.x);
  }
};

}  // namespace Pelvo::Utils
