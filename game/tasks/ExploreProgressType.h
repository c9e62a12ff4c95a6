#pragma once

// The state of a sea exploration.
enum class ExploreProgressType : int {
  None = 0,
  Exploring = 1,
  Explored = 2,
};
