#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageBase.h"
#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"

namespace LocalStorage {

// The player island's cells per map, as compact JSON.
class StorageMapGridInfo final : public StorageBase {
 public:
  static constexpr const char* StorageModukeKey = "StorageMapGridInfo";

  StorageMapGridInfo() : StorageBase(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  int Level() const { return m_Level; }
  void SetLevel(int value) { SetValue(m_Level, value); }
  StorageDictionary<int, std::string>& GridLineup() {
    m_GridLineup.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_GridLineup;
  }

 protected:
  void WriteMembers(engine::json::Json& j) const override;
  void ReadMembers(const engine::json::Json& j) override;

 private:
  int m_Level = 0;
  StorageDictionary<int, std::string> m_GridLineup;
};

}  // namespace LocalStorage
