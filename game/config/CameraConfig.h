#pragma once
// Camera presets of the lobby, the battle and the lineup editor.

#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/config/BattleSceneCameraInfo.h"
#include "game/config/ConfigBase.h"

class CameraConfig : public ConfigBase<CameraConfig> {
 public:
  static constexpr std::string_view TypeName = "CameraConfig";

  BattleSceneCameraInfo DefaultCameraInfo;
  BattleSceneCameraInfo BattleCameraInfo;
  BattleSceneCameraInfo LineUpCameraInfo;
  std::vector<BattleSceneCameraInfo> LobbyPosList;
  std::vector<BattleSceneCameraInfo> BattlePosList;
  std::vector<BattleSceneCameraInfo> LineupPosList;
  std::vector<BattleSceneCameraInfo> LineupPosList1;
  engine::Vector3 RelativePosition;
  float FleetPreviewDuration = 0.5f;
  // Seconds of the camera move into the lobby view and into the lineup view.
  float TransitionDuration = 0.5f;

  // The last entry of LobbyPosList (in list order) whose IslandSize is not above islandSize;
  // DefaultCameraInfo when none is.
  BattleSceneCameraInfo GetLobbyInfo(int islandSize) const;
  // As GetLobbyInfo over BattlePosList, falling back to BattleCameraInfo.
  BattleSceneCameraInfo GetBattleInfo(int islandSize) const;
  // Entry n - 1 of LineupPosList1; LineUpCameraInfo when n is outside 1..its length.
  BattleSceneCameraInfo GetLineUpInfo(int islandSize) const;

 private:
  static const BattleSceneCameraInfo& BySize(const std::vector<BattleSceneCameraInfo>& list, int islandSize,
                                             const BattleSceneCameraInfo& fallback);
};
