#pragma once

#include <string>

#include "engine/assets/PrefabNode.h"

namespace engine {

// A read prefab file.
struct PrefabDescription {
  std::string name;  // the asset's address, for messages
  int format = 1;
  PrefabNode root;
  int nodeCount = 0;
  int componentCount = 0;
};

}  // namespace engine
