/*
 * Keeps one id and two dictionaries whose changes are reported the same way as a setter's. Callers
 * edit the dictionaries in place through the returned references, and each edit reaches the module
 * through the handler its accessor attached.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"
#include "game/storage/StorageModule.h"

namespace LocalStorage {

// Owned and lined-up units, each as the compact JSON of its record.
class StorageBarracksInfo final : public StorageModule<StorageBarracksInfo> {
 public:
  static constexpr const char* StorageModukeKey = "StorageBarracksInfo";

  StorageBarracksInfo() : StorageModule(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  int CurrentBarracksSoldierId() const { return m_CurrentBarracksSoldierId; }
  void SetCurrentBarracksSoldierId(int value) { SetValue(m_CurrentBarracksSoldierId, value); }
  // The handler is attached on access, before a caller can change anything; without it a change
  // would only log a warning and not mark the module dirty. The dictionary keeps its first
  // handler, so repeated calls attach nothing new.
  StorageDictionary<int, std::string>& Barracks() {
    m_Barracks.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_Barracks;
  }
  StorageDictionary<int, std::string>& Lineup() {
    m_Lineup.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_Lineup;
  }

 private:
  friend class StorageModule<StorageBarracksInfo>;
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("m_CurrentBarracksSoldierId", self.m_CurrentBarracksSoldierId);
    visit("m_Barracks", self.m_Barracks);
    visit("m_Lineup", self.m_Lineup);
  }

  int m_CurrentBarracksSoldierId = 0;
  StorageDictionary<int, std::string> m_Barracks;
  StorageDictionary<int, std::string> m_Lineup;
};

}  // namespace LocalStorage
