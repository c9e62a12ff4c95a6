/*
 * Wraps a list of decoration footprints so it travels as one record.
 */
#pragma once

#include <vector>

#include "tools/authoring/art/builder/ItemSize.h"

namespace Velmora_Art::Integration::Scripts::Builder::Models {

struct ItemSizeConfig {
  std::vector<ItemSize> sizes;
};

}  // namespace Velmora_Art::Integration::Scripts::Builder::Models
