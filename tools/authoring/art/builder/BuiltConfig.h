#pragma once

#include <vector>

#include "tools/authoring/art/builder/Area.h"
#include "tools/authoring/art/builder/MapSize.h"

namespace Velmora_Art::Integration::Scripts::Builder::Models {

// A built map: its size and its areas with their decorations.
struct BuiltConfig {
  MapSize mapSize;
  std::vector<Area> areas;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
