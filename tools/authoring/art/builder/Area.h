/*
 * Groups the decorations placed in one map area under that area's integer id.
 */
#pragma once

#include <vector>

#include "tools/authoring/art/builder/BuiltItem.h"

namespace Velmora_Art::Integration::Scripts::Builder::Models {

struct Area {
  int areaId = 0;
  std::vector<BuiltItem> decorates;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
