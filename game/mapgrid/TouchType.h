/*
 * Sorts touches by finger count; JudgeTouchType yields None or OneFinger.
 */
#pragma once

enum class TouchType { None = 0, OneFinger = 1, TwoFinger = 2, Fingrs = 3 };
