#pragma once
// Messages about the owned units and the lineup. The class itself is an empty marker.

#include "game/shell/events/BarracksEventAddNewUnit.h"
#include "game/shell/events/BarracksEventLineDownUnit.h"
#include "game/shell/events/BarracksEventLineUpUnit.h"
#include "game/shell/events/BarracksEventRemoveUnit.h"

class BarracksEvent {};
