/*
 * Stores the current soldier id beside two dictionaries, each a nested JSON object; when one fails
 * to load, Take puts the member's name before the error text.
 */
#include "game/storage/StorageBarracksInfo.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageBarracksInfo::WriteMembers(engine::json::Json& j) const {
  using StorageJson::Put;
  Put(j, "m_CurrentBarracksSoldierId", m_CurrentBarracksSoldierId);
  j["m_Barracks"] = m_Barracks.ToJson();
  j["m_Lineup"] = m_Lineup.ToJson();
}

void StorageBarracksInfo::ReadMembers(const engine::json::Json& j) {
  using StorageJson::Take;
  Take(j, "m_CurrentBarracksSoldierId", m_CurrentBarracksSoldierId);
  Take(j, "m_Barracks", m_Barracks);
  Take(j, "m_Lineup", m_Lineup);
}

}  // namespace LocalStorage
