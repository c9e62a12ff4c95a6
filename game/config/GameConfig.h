#pragma once
// Game-wide tuning: battle and lobby timings, the award cells of the player's island, the
// starting lineup, web page addresses and developer-server settings (data only, never dialled).

#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigBase.h"
#include "game/config/EmGMServerType.h"

class GameConfig : public ConfigBase<GameConfig> {
 public:
  static constexpr std::string_view TypeName = "GameConfig";
  // Preference key the IsDebugUser setter writes 1 or 0 under.
  static constexpr std::string_view IsDebugUserKey = "Debug_User_Key";

  GameConfig();

  bool isDebugUser = false;
  // Seconds between the end of a battle and the settlement.
  float BattleOverShowVictoryDuration = 2.f;
  // Seconds of the lobby panels' and the stage title's entry and exit animations.
  float UIMainBtnAniDuration = 0.5f;
  // Award cells of the player's island by index, "x,y" each.
  std::vector<std::string> TerrainGridList;
  // Scenery names drawn for decorated award cells.
  std::vector<std::string> TerrainDecorationList;
  // Starting units: "baseId:count" entries separated by ';'.
  std::string startLineUP = "1:2";
  std::string Url_Privacy = "https://hexmerge.example/privacy";
  std::string Url_Service = "https://hexmerge.example/terms";

  EmGMServerType GMServerIP = EmGMServerType::GM_Quennet;
  std::string GM_Local = "ws://127.0.0.1:8080/ws?userId=";
  std::string IP_Morvik;
  std::string IP_Tasslo;
  std::string IP_Quennet;
  std::string GM_Http_Url = "http://127.0.0.1:8080/ws?userId=";
  std::string UserId = "1021";
  std::vector<std::string> TempLateUserIds;

  // The chosen server's address; the loopback address for LOCAL.
  std::string GetIP() const;
  // The chosen address + "/ws?userId=" + UserId; for LOCAL, GM_Local + UserId.
  std::string GetLocalUrl() const;
  // Index of userId in TempLateUserIds, 0 when absent.
  int GetUserIDIndexTemp(std::string_view userId) const;
  std::string GetServerUrl() const { return GM_Http_Url; }

  bool IsDebugUser() const { return isDebugUser; }
  // Also writes 1 or 0 under IsDebugUserKey in the preference store.
  void SetIsDebugUser(bool value);
};
