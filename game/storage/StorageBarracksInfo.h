#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageBase.h"
#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"

namespace LocalStorage {

// Owned and lined-up units, each as the compact JSON of its record.
class StorageBarracksInfo final : public StorageBase {
 public:
  static constexpr const char* StorageModukeKey = "StorageBarracksInfo";

  StorageBarracksInfo() : StorageBase(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  int CurrentBarracksSoldierId() const { return m_CurrentBarracksSoldierId; }
  void SetCurrentBarracksSoldierId(int value) { SetValue(m_CurrentBarracksSoldierId, value); }
  StorageDictionary<int, std::string>& Barracks() {
    m_Barracks.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_Barracks;
  }
  StorageDictionary<int, std::string>& Lineup() {
    m_Lineup.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_Lineup;
  }

 protected:
  void WriteMembers(engine::json::Json& j) const override;
  void ReadMembers(const engine::json::Json& j) override;

 private:
  int m_CurrentBarracksSoldierId = 0;
  StorageDictionary<int, std::string> m_Barracks;
  StorageDictionary<int, std::string> m_Lineup;
};

}  // namespace LocalStorage
