#pragma once
// One key of an animation curve: a value at a time with its tangents.

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};
