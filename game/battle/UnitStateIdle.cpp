#include "game/battle/UnitStateIdle.h"
