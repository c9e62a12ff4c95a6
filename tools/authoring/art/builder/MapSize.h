/*
 * Gives a map's extent as a position plus a float width and height.
 */
#pragma once

#include "tools/authoring/art/builder/V3d.h"

namespace Velmora_Art::Integration::Scripts::Builder::Models {

struct MapSize {
  V3d pos;
  float width = 0;
  float height = 0;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
