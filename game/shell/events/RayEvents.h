#pragma once
// Line-controller messages. The class itself is also a message without members.

#include "game/shell/events/LineControllerEvent_Add.h"
#include "game/shell/events/LineControllerEvent_Display.h"
#include "game/shell/events/LineControllerEvent_DisplayOneLine.h"
#include "game/shell/events/LineControllerEvent_Display_ByObj.h"
#include "game/shell/events/LineControllerEvent_Hide.h"
#include "game/shell/events/LineControllerEvent_HideLastOne.h"
#include "game/shell/events/LineControllerEvent_HideOne.h"

class RayEvents {};
