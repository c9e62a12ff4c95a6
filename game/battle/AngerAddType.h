#pragma once
// Why a rage bar changes: a hit given or taken adds a share of the bar, a release spends it, All
// sets the rage and its maximum outright.

enum class AngerAddType : int { None = 0, Attack = 1, Attacked = 2, Time = 3, Release = 4, All = 5 };
