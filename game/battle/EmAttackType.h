#pragma once
// The `AtkType` of a unit kind (ConfUnitBasic): anything but Melee attacks at range.

enum class EmAttackType : int { Melee = 1, Ranged = 2 };
