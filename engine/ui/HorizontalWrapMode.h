/*
 * Names the two choices for horizontal wrapping; holds no logic.
 */
#pragma once

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };

}  // namespace engine::ui
