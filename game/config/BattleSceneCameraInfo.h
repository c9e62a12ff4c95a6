#pragma once
// One camera preset: where the camera goes and how it turns, chosen by island size.

#include "engine/math/Vector3.h"

struct BattleSceneCameraInfo {
  // The island size from which this preset applies.
  int IslandSize = 0;
  engine::Vector3 Position;
  // Degrees.
  engine::Vector3 EulerAngles;
  // Carried with the preset; the camera moves do not use these.
  float Distance = 0.f;
  engine::Vector3 Offset;
  float Fov = 0.f;
};
