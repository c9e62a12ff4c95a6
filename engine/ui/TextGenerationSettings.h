/*
 * Bundles the inputs for measuring text; the box's width limits lines unless horizontalOverflow is
 * Overflow, and its height drops lines in Populate only under Truncate.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/FontStyle.h"
#include "engine/ui/HorizontalWrapMode.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalWrapMode.h"

namespace engine::ui {

struct TextGenerationSettings {
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // The box the text is laid out in.
  Vector2 generationExtents;
};

}  // namespace engine::ui
