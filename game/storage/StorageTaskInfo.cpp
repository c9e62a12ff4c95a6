/*
 * Writes the main task id and the branch-upgrade list to JSON and reads both back under the same
 * two keys.
 */
#include "game/storage/StorageTaskInfo.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageTaskInfo::WriteMembers(engine::json::Json& j) const {
  using StorageJson::Put;
  Put(j, "m_MainTaskID", m_MainTaskID);
  j["m_BranchUpgradeTaskList"] = m_BranchUpgradeTaskList.ToJson();
}

void StorageTaskInfo::ReadMembers(const engine::json::Json& j) {
  using StorageJson::Take;
  Take(j, "m_MainTaskID", m_MainTaskID);
  Take(j, "m_BranchUpgradeTaskList", m_BranchUpgradeTaskList);
}

}  // namespace LocalStorage
