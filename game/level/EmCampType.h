#pragma once
// The camps of a level. The int base matches the forward declarations (`enum class EmCampType;`).

enum class EmCampType : int { None = 0, Friend = 1, Enemy = 2, All = 3 };
