#pragma once

#include "tools/authoring/art/builder/V3d.h"

namespace Velmora_Art::Integration::Scripts::Builder::Models {

// One placed decoration: its kind, level, position and rotation.
struct BuiltItem {
  int type = 0;
  int level = 0;
  V3d pos;
  V3d rot;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
