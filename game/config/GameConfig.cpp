/*
 * Fills the list defaults and derives server addresses from the selected server and UserId.
 * GetLocalUrl builds on GetIP except for LOCAL, where UserId is appended straight to GM_Local.
 * Both read the fields on every call, so a changed field shows in the next result.
 */
#include "game/config/GameConfig.h"

#include <cstddef>

#include "engine/prefs/Prefs.h"

GameConfig::GameConfig()
    : TerrainGridList{"0,0", "1,0", "1,1", "2,0", "2,1", "0,1", "3,1", "2,2", "0,2", "2,2", "1,2", "3,0",
                      "4,0", "4,1", "3,2", "5,0", "5,1", "5,2", "6,2", "0,3", "1,3", "2,3", "3,3", "4,3",
                      "5,3", "6,0", "6,1", "6,2", "0,4", "1,4", "2,4", "3,4", "4,4", "5,4", "0,5", "1,5",
                      "2,5", "3,5", "4,5", "5,5", "0,6", "1,6", "2,6", "3,6", "4,6", "5,6", "6,6", "6,4",
                      "6,5", "0,7", "1,7", "2,7", "3,7", "4,7", "5,7", "6,7", "7,0", "7,1", "4,2"},
      TerrainDecorationList{"Forest_green"},
      TempLateUserIds{"1021", "1022", "1023", "1024"} {}

std::string GameConfig::GetIP() const {
  switch (GMServerIP) {
    case EmGMServerType::LOCAL:
      return "127.0.0.1";
    case EmGMServerType::GM_Morvik:
      return IP_Morvik;
    case EmGMServerType::GM_Tasslo:
      return IP_Tasslo;
    case EmGMServerType::GM_Quennet:
      return IP_Quennet;
  }
  // Reached only when GMServerIP holds a value outside the four enumerators, such as one cast from
  // an integer.
  return std::string();
}

std::string GameConfig::GetLocalUrl() const {
  if (GMServerIP == EmGMServerType::LOCAL) return GM_Local + UserId;
  return GetIP() + "/ws?userId=" + UserId;
}

int GameConfig::GetUserIDIndexTemp(std::string_view userId) const {
  for (std::size_t i = 0; i < TempLateUserIds.size(); ++i)
    if (TempLateUserIds[i] == userId) return static_cast<int>(i);
  // The first entry also has index 0, so this result alone does not prove a match.
  return 0;
}

void GameConfig::SetIsDebugUser(bool value) {
  isDebugUser = value;
  engine::Prefs::SetInt(IsDebugUserKey, value ? 1 : 0);
}
