/*
 * Holds a single AnimationCurve member in a configuration class built on ConfigBase.
 */
#pragma once
// Authored curves.

#include <string_view>

#include "game/config/AnimationCurve.h"
#include "game/config/ConfigBase.h"

class CurveConfig : public ConfigBase<CurveConfig> {
 public:
  static constexpr std::string_view TypeName = "CurveConfig";

  AnimationCurve BoxingSkillCurve;
};
