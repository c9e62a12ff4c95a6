#pragma once
// The `Type` of a unit kind (ConfUnitBasic): a plain soldier, a building, a hero.

enum class EmType : int { Soldier = 0, Camp = 1, Hero = 2 };
