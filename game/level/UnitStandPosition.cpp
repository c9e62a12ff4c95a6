/*
 * Looks up a cell's tile, takes its world position and adds the stair offset when the path node
 * marks stairs; a cell without a node counts as flat.
 */
#include "game/level/UnitStandPosition.h"

#include "engine/scene/SceneObject.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexGridManager.h"

std::optional<engine::Vector3> UnitStandPosition(engine::Vector2Int cell) {
  const engine::Ref<engine::SceneObject> tile = HexGridManager::GetHexGridObj(cell);
  if (!tile) return std::nullopt;
  engine::Vector3 position = tile->GetTransform().Position();
  const HexPathNode* node = HexGridManager::GetHexNode(cell);
  if (node && node->isStairs()) position = position + ConstUtils::StairsOffsetY;
  return position;
}
