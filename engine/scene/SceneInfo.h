/*
 * Names a scene and gives its index, -1 until one is set.
 */
#pragma once

#include <string>

namespace engine {

struct SceneInfo {
  std::string name;
  int index = -1;
};

}  // namespace engine
