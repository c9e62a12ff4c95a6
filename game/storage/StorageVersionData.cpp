/*
 * Writes the three 64-bit values to JSON and reads them back. The keys follow the field names, not
 * the accessors: LocalLastSaveTicks is stored as m_localLastSavedTicks.
 */
#include "game/storage/StorageVersionData.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageVersionData::WriteMembers(engine::json::Json& j) const {
  using StorageJson::Put;
  Put(j, "m_localStorageVersion", m_localStorageVersion);
  Put(j, "m_localLastSavedVersion", m_localLastSavedVersion);
  Put(j, "m_localLastSavedTicks", m_localLastSavedTicks);
}

void StorageVersionData::ReadMembers(const engine::json::Json& j) {
  using StorageJson::Take;
  Take(j, "m_localStorageVersion", m_localStorageVersion);
  Take(j, "m_localLastSavedVersion", m_localLastSavedVersion);
  Take(j, "m_localLastSavedTicks", m_localLastSavedTicks);
}

}  // namespace LocalStorage
