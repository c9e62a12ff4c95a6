#pragma once

namespace engine::ui {

// Where content sits in its rectangle: row (upper, middle, lower) by column (left, centre, right).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace engine::ui
