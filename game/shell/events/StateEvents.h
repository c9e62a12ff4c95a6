#pragma once
// Messages that drive the game states. The class itself is an empty marker.

#include "game/shell/events/StateEventBattleBegin.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/StateEventBattleSplite.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "game/shell/events/StateEventQuitBattle.h"
#include "game/shell/events/StateEventSettlementFinish.h"

class StateEvents {};
