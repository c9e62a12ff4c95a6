/*
 * Whether text lines that do not fit the box height are dropped or kept.
 */
#pragma once

namespace engine::ui {

enum class VerticalWrapMode { Truncate, Overflow };

}  // namespace engine::ui
