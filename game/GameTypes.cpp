/*
 * Gathers the type registrations of the game's folders behind one call, and the start-up hook
 * behind another, so that the caller needs none of the folder headers.
 */
#include "game/GameTypes.h"

#include "game/barracks/BarracksTypes.h"
#include "game/battle/BattleDialogTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/level/LevelTypes.h"
#include "game/lobby/LobbyTypes.h"
#include "game/mapgrid/MapGridTypes.h"
#include "game/presentation/audio/PresentationAudioTypes.h"
#include "game/presentation/camera/CameraKitTypes.h"
#include "game/presentation/effects/PresentationEffectsTypes.h"
#include "game/presentation/ui/PresentationUiTypes.h"
#include "game/shell/DebugOptions.h"
#include "game/shell/ShellTypes.h"
#include "game/storage/StorageTypes.h"
#include "game/tasks/TasksTypes.h"

// Fills the registry the caller passes in. A new folder with its own types needs both an include
// above and a call here, or this function leaves its types out.
void RegisterGameTypes(engine::TypeRegistry& registry) {
  RegisterConfigTypes(registry);
  RegisterStorageTypes(registry);
  RegisterCameraKitTypes(registry);
  RegisterShellTypes(registry);
  RegisterPresentationUiTypes(registry);
  RegisterPresentationAudioTypes(registry);
  RegisterPresentationEffectsTypes(registry);
  RegisterTasksTypes(registry);
  RegisterLevelTypes(registry);
  RegisterMapGridTypes(registry);
  RegisterBattleTypes(registry);
  RegisterBarracksTypes(registry);
  RegisterBattleDialogTypes(registry);
  RegisterLobbyTypes(registry);
}

void RegisterGameStartupHooks() { DebugOptions::RegisterStartupHook(); }
