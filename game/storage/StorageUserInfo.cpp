/*
 * Turns the player's profile into a JSON object and back. Both functions go through the same
 * sixteen keys in the same order, which is also the order of Members in the header. Each key is
 * the field's own name, and a key renamed on one side only would leave its stored value unread.
 */
#include "game/storage/StorageUserInfo.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageUserInfo::WriteMembers(engine::json::Json& j) const {
  using StorageJson::Put;
  Put(j, "m_playerID", m_playerID);
  Put(j, "m_playerName", m_playerName);
  // The dictionaries and the map list build their own JSON through ToJson, while plain and
  // optional fields go through Put.
  j["m_goodsDic"] = m_goodsDic.ToJson();
  Put(j, "m_level", m_level);
  Put(j, "m_exp", m_exp);
  Put(j, "m_expLv", m_expLv);
  Put(j, "m_mapId", m_mapId);
  j["m_mapList"] = m_mapList.ToJson();
  Put(j, "m_playBack", m_playBack);
  Put(j, "m_timeStamp", m_timeStamp);
  j["m_accumulatedGetUnits"] = m_accumulatedGetUnits.ToJson();
  j["m_accumulatedKillUnits"] = m_accumulatedKillUnits.ToJson();
  j["m_accumulatedGetRes"] = m_accumulatedGetRes.ToJson();
  Put(j, "m_seaExpInfPack", m_seaExpInfPack);
  Put(j, "m_drawCardTime", m_drawCardTime);
  Put(j, "m_MaxLevelRecord", m_MaxLevelRecord);
}

void StorageUserInfo::ReadMembers(const engine::json::Json& j) {
  using StorageJson::Take;
  Take(j, "m_playerID", m_playerID);
  Take(j, "m_playerName", m_playerName);
  Take(j, "m_goodsDic", m_goodsDic);
  Take(j, "m_level", m_level);
  Take(j, "m_exp", m_exp);
  Take(j, "m_expLv", m_expLv);
  Take(j, "m_mapId", m_mapId);
  Take(j, "m_mapList", m_mapList);
  Take(j, "m_playBack", m_playBack);
  Take(j, "m_timeStamp", m_timeStamp);
  Take(j, "m_accumulatedGetUnits", m_accumulatedGetUnits);
  Take(j, "m_accumulatedKillUnits", m_accumulatedKillUnits);
  Take(j, "m_accumulatedGetRes", m_accumulatedGetRes);
  Take(j, "m_seaExpInfPack", m_seaExpInfPack);
  Take(j, "m_drawCardTime", m_drawCardTime);
  Take(j, "m_MaxLevelRecord", m_MaxLevelRecord);
}

}  // namespace LocalStorage
