#pragma once

#include "engine/json/Json.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

// One entry of an area rule: the value written into a lineup cell (the game reads it as a unit
// key, kind * 100 + level) and how many cells get it.
struct UnitLineupInfo {
  int BaseId = 0;
  int Num = 0;

  friend bool operator==(const UnitLineupInfo&, const UnitLineupInfo&) = default;
};

inline void to_json(engine::json::Json& j, const UnitLineupInfo& u) {
  j = engine::json::Json{{"BaseId", u.BaseId}, {"Num", u.Num}};
}

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
