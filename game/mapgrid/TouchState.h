/*
 * Tells how far a press has come, as JudgeTouchState reports it.
 */
#pragma once

enum class TouchState { None = 0, Down = 1, Move = 2, Up = 3, click = 4 };
