#pragma once

// What a sea exploration searches for.
enum class ExploreType : int {
  None = 0,
  Soldier = 1,
  Hero = 2,
};
