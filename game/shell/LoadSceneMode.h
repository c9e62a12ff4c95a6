#pragma once
// How a scene load treats the scenes already loaded.

enum class LoadSceneMode {
  Single = 0,    // replaces every loaded scene; kept objects survive
  Additive = 1,  // adds the scene beside the loaded ones
};
