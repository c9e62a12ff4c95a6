#pragma once

namespace Velmora_Art::Integration::Scripts::Builder::Models {

// A point or rotation of the map builder's records.
struct V3d {
  float x = 0;
  float y = 0;
  float z = 0;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
