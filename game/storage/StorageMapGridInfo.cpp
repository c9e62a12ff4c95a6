/*
 * Writes the level and the grid lineup to JSON and reads both back under the same two keys.
 */
#include "game/storage/StorageMapGridInfo.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageMapGridInfo::WriteMembers(engine::json::Json& j) const {
  using StorageJson::Put;
  Put(j, "m_Level", m_Level);
  j["m_GridLineup"] = m_GridLineup.ToJson();
}

void StorageMapGridInfo::ReadMembers(const engine::json::Json& j) {
  using StorageJson::Take;
  Take(j, "m_Level", m_Level);
  Take(j, "m_GridLineup", m_GridLineup);
}

}  // namespace LocalStorage
