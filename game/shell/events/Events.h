#pragma once
// Messages about the profile, the level and the tasks. The class itself is an empty marker.

#include "game/shell/events/ExpLvUpgradeEvent.h"
#include "game/shell/events/GameLevelChangeEvent.h"
#include "game/shell/events/ResGoodsChangeEvent.h"
#include "game/shell/events/TaskEventNewTask.h"
#include "game/shell/events/TaskEventProgressChange.h"
#include "game/shell/events/TaskEventStateChange.h"

class Events {};
