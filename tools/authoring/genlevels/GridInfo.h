#pragma once

#include "engine/json/Json.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

// One free cell of a terrain: its row ID, its column 1..11, and whether no unit stands there.
struct GridInfo {
  int Row = 0;
  int Col = 0;
  bool IsEmpty = true;

  friend bool operator==(const GridInfo&, const GridInfo&) = default;
};

inline void to_json(engine::json::Json& j, const GridInfo& g) {
  j = engine::json::Json{{"Row", g.Row}, {"Col", g.Col}, {"IsEmpty", g.IsEmpty}};
}

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
