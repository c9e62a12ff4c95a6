#pragma once
// The `Occupation` of a unit kind (ConfUnitBasic).

enum class EmOccupation : int { Warrior = 1, Archer = 2, Tank = 3, Assassin = 4, Mage = 5 };
