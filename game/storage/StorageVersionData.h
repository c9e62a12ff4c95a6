/*
 * Holds the current version, the last saved version and the ticks of the last save as a user-data
 * storage module. Every setter writes through SetQuiet, so updating this bookkeeping is not itself
 * reported as a change.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"
#include "game/storage/StorageModule.h"

namespace LocalStorage {

// Change counters of the saved state; its setters never call the change handler.
class StorageVersionData final : public StorageModule<StorageVersionData> {
 public:
  // Holds the same text as StorageModukeKey, which the constructor passes to the base; change both
  // together.
  static constexpr const char* STORAGE_KEY = "StorageVersion";
  static constexpr const char* StorageModukeKey = "StorageVersion";

  StorageVersionData() : StorageModule(StorageModukeKey) {}
  bool IsUserDataModule() const override { return true; }

  std::uint64_t LocalStorageVersion() const { return m_localStorageVersion; }
  void SetLocalStorageVersion(std::uint64_t value) {
    // An equal value is dropped here, before SetQuiet is reached.
    if (m_localStorageVersion != value) SetQuiet(m_localStorageVersion, value);
  }
  std::uint64_t LocalLastSavedVersion() const { return m_localLastSavedVersion; }
  // Hands the value to SetQuiet without the equality test that the other two setters make.
  void SetLocalLastSavedVersion(std::uint64_t value) { SetQuiet(m_localLastSavedVersion, value); }
  std::uint64_t LocalLastSaveTicks() const { return m_localLastSavedTicks; }
  void SetLocalLastSaveTicks(std::uint64_t value) {
    if (m_localLastSavedTicks != value) SetQuiet(m_localLastSavedTicks, value);
  }

 private:
  friend class StorageModule<StorageVersionData>;
  // Visits the fields in stored order, for the writer as const and for the reader as modifiable.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("m_localStorageVersion", self.m_localStorageVersion);
    visit("m_localLastSavedVersion", self.m_localLastSavedVersion);
    visit("m_localLastSavedTicks", self.m_localLastSavedTicks);
  }

  std::uint64_t m_localStorageVersion = 0;
  std::uint64_t m_localLastSavedVersion = 0;
  std::uint64_t m_localLastSavedTicks = 0;
};

}  // namespace LocalStorage
