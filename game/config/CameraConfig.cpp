/*
 * Picks a camera preset for an island size, by threshold for the lobby and battle views and by
 * position for the lineup view, each with its own fallback.
 */
#include "game/config/CameraConfig.h"

#include <cstddef>

const BattleSceneCameraInfo& CameraConfig::BySize(const std::vector<BattleSceneCameraInfo>& list, int islandSize,
                                                  const BattleSceneCameraInfo& fallback) {
  // With sizes 1, 3, 5 and islandSize 4, the entry for 3 is returned.
  const BattleSceneCameraInfo* found = &fallback;
  for (const BattleSceneCameraInfo& info : list)
    if (info.IslandSize <= islandSize) found = &info;
  return *found;
}

BattleSceneCameraInfo CameraConfig::GetLobbyInfo(int islandSize) const {
  return BySize(LobbyPosList, islandSize, DefaultCameraInfo);
}

BattleSceneCameraInfo CameraConfig::GetBattleInfo(int islandSize) const {
  return BySize(BattlePosList, islandSize, BattleCameraInfo);
}

BattleSceneCameraInfo CameraConfig::GetLineUpInfo(int islandSize) const {
  // Rejecting 0 here keeps the index below from wrapping around.
  if (islandSize < 1 || static_cast<std::size_t>(islandSize) > LineupPosList1.size()) return LineUpCameraInfo;
  return LineupPosList1[static_cast<std::size_t>(islandSize) - 1];
}
