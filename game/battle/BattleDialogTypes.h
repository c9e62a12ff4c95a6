#pragma once

#include "engine/core/TypeRegistry.h"

// The battle's dialogs: the head-up display, the quit confirmation and the result dialog.
void RegisterBattleDialogTypes(engine::TypeRegistry& registry);
