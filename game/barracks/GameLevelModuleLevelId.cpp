// The level module's current level as the merges report it, until the module keeps its own: the
// profile's level once Initialization ran.
#include "game/level/GameLevelModule.h"

#include "game/shell/GameClient.h"
#include "game/storage/UserComponent.h"

int GameLevelModule::currentLevelId() const {
  const UserComponent* user = GameClient::User().Get();
  if (!isInit || !user || !user->UserInfo) return -1;
  return user->UserInfo->level();
}
