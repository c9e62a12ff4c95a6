#pragma once
// A unit standing still.

#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateIdle : public UnitStateBase {};

}  // namespace EasyBattleSystem
