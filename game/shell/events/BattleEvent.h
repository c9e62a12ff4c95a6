#pragma once
// Messages of the battle. The class itself is an empty marker.

#include "game/shell/events/BattleEventKillUnit.h"

class BattleEvent {};
