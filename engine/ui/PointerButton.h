/*
 * Tells which button a pointer sample or event belongs to.
 */
#pragma once

namespace engine::ui {

enum class PointerButton { Left, Right, Middle };

}  // namespace engine::ui
