#pragma once

#include <vector>

namespace Velmora_Art::Integration::Scripts::Builder::Models {

// The footprint of one decoration kind.
struct ItemSize {
  int type = 0;
  std::vector<int> pos;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
