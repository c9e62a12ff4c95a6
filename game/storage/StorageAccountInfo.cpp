/*
 * Moves the account settings to and from JSON under the same five names, so a name changed on one
 * side alone would silently leave that field at its old value on loading.
 */
#include "game/storage/StorageAccountInfo.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageAccountInfo::WriteMembers(engine::json::Json& j) const {
  using StorageJson::Put;
  Put(j, "m_AccountID", m_AccountID);
  Put(j, "m_Music", m_Music);
  Put(j, "m_Sound", m_Sound);
  Put(j, "m_Vibration", m_Vibration);
  Put(j, "m_Language", m_Language);
}

void StorageAccountInfo::ReadMembers(const engine::json::Json& j) {
  using StorageJson::Take;
  Take(j, "m_AccountID", m_AccountID);
  Take(j, "m_Music", m_Music);
  Take(j, "m_Sound", m_Sound);
  Take(j, "m_Vibration", m_Vibration);
  Take(j, "m_Language", m_Language);
}

}  // namespace LocalStorage
