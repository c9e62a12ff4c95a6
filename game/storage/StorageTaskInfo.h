/*
 * Keeps the main task id and a list of branch-upgrade task ids as one storage module outside the
 * user data. The id changes through SetValue; the list calls the handler that its accessor gave
 * it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"
#include "game/storage/StorageModule.h"

namespace LocalStorage {

// The current main task and the claimed branch-upgrade tasks.
class StorageTaskInfo final : public StorageModule<StorageTaskInfo> {
 public:
  static constexpr const char* StorageModukeKey = "StorageTaskInfo";

  StorageTaskInfo() : StorageModule(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  int MainTaskID() const { return m_MainTaskID; }
  void SetMainTaskID(int value) { SetValue(m_MainTaskID, value); }
  StorageList<int>& BranchUpgradeTaskList() {
    // Without a handler the list only logs a warning when it changes. Calling this on each access
    // does no harm, because the list keeps the first handler.
    m_BranchUpgradeTaskList.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_BranchUpgradeTaskList;
  }

 private:
  friend class StorageModule<StorageTaskInfo>;
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("m_MainTaskID", self.m_MainTaskID);
    visit("m_BranchUpgradeTaskList", self.m_BranchUpgradeTaskList);
  }

  int m_MainTaskID = 0;
  StorageList<int> m_BranchUpgradeTaskList;
};

}  // namespace LocalStorage
