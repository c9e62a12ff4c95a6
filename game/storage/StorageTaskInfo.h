#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageBase.h"
#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"

namespace LocalStorage {

// The current main task and the claimed branch-upgrade tasks.
class StorageTaskInfo final : public StorageBase {
 public:
  static constexpr const char* StorageModukeKey = "StorageTaskInfo";

  StorageTaskInfo() : StorageBase(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  int MainTaskID() const { return m_MainTaskID; }
  void SetMainTaskID(int value) { SetValue(m_MainTaskID, value); }
  StorageList<int>& BranchUpgradeTaskList() {
    m_BranchUpgradeTaskList.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_BranchUpgradeTaskList;
  }

 protected:
  void WriteMembers(engine::json::Json& j) const override;
  void ReadMembers(const engine::json::Json& j) override;

 private:
  int m_MainTaskID = 0;
  StorageList<int> m_BranchUpgradeTaskList;
};

}  // namespace LocalStorage
