/*
 * Keeps a level and an int-to-string dictionary as one storage module outside the user data. The
 * level changes through SetValue, while the dictionary reports its own changes through the handler
 * that its accessor attaches.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"
#include "game/storage/StorageModule.h"

namespace LocalStorage {

// The player island's cells per map, as compact JSON.
class StorageMapGridInfo final : public StorageModule<StorageMapGridInfo> {
 public:
  static constexpr const char* StorageModukeKey = "StorageMapGridInfo";

  StorageMapGridInfo() : StorageModule(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  int Level() const { return m_Level; }
  void SetLevel(int value) { SetValue(m_Level, value); }
  StorageDictionary<int, std::string>& GridLineup() {
    m_GridLineup.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_GridLineup;
  }

 private:
  friend class StorageModule<StorageMapGridInfo>;
  // Self is const when StorageModule writes and non-const when it reads, so one member list serves
  // both directions.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("m_Level", self.m_Level);
    visit("m_GridLineup", self.m_GridLineup);
  }

  int m_Level = 0;
  StorageDictionary<int, std::string> m_GridLineup;
};

}  // namespace LocalStorage
