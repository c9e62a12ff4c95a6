/*
 * Holds the player's profile as one user-data storage module. Numbers and strings change through
 * setters built on SetValue; the dictionaries and the map list are handed out by reference and
 * report their own changes through a handler attached on access. UserComponent fills a new profile
 * and applies the rules for goods, experience and maps, and the task conditions read the level and
 * the accumulated counters.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"
#include "game/storage/StorageModule.h"

namespace LocalStorage {

// The player's profile: goods, level, maps and counters.
class StorageUserInfo final : public StorageModule<StorageUserInfo> {
 public:
  static constexpr const char* StorageModukeKey = "StorageUserInfo";

  StorageUserInfo() : StorageModule(StorageModukeKey) {}
  bool IsUserDataModule() const override { return true; }

  int playerID() const { return m_playerID; }
  void SetplayerID(int value) { SetValue(m_playerID, value); }
  // A name that was never set and an empty one both come back as an empty string; HasplayerName
  // tells them apart.
  std::string playerName() const { return m_playerName.value_or(std::string()); }
  bool HasplayerName() const { return m_playerName.has_value(); }
  void SetplayerName(std::string value) { SetValue(m_playerName, std::move(value)); }
  StorageDictionary<int, int>& goodsDic() {
    // Attached before the reference is returned, so that the caller's edits are reported to this
    // module.
    m_goodsDic.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_goodsDic;
  }
  // UserComponent takes 0 as the sign that no profile has been written yet.
  int level() const { return m_level; }
  void Setlevel(int value) { SetValue(m_level, value); }
  int exp() const { return m_exp; }
  void Setexp(int value) { SetValue(m_exp, value); }
  // Separate from level: map unlocks compare this value, while CommonLevelCondition reads level.
  int expLv() const { return m_expLv; }
  void SetexpLv(int value) { SetValue(m_expLv, value); }
  int mapId() const { return m_mapId; }
  void SetmapId(int value) { SetValue(m_mapId, value); }
  // Bind the result to a reference. A copy would take the items and the handler along, so editing
  // it would report a change that the module's own list does not contain.
  StorageList<int>& mapList() {
    m_mapList.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_mapList;
  }
  std::string playBack() const { return m_playBack.value_or(std::string()); }
  bool HasplayBack() const { return m_playBack.has_value(); }
  void SetplayBack(std::string value) { SetValue(m_playBack, std::move(value)); }
  // UserComponent stores Unix seconds here when it creates the profile.
  std::int64_t timeStamp() const { return m_timeStamp; }
  void SettimeStamp(std::int64_t value) { SetValue(m_timeStamp, value); }
  // AccumulateAddUnitsCondition reads one key of this dictionary as progress, and its
  // ClearLocalData empties all keys together. The next two counters serve their conditions in the
  // same way.
  StorageDictionary<int, int>& accumulatedGetUnits() {
    m_accumulatedGetUnits.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_accumulatedGetUnits;
  }
  StorageDictionary<int, int>& accumulatedKillUnits() {
    m_accumulatedKillUnits.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_accumulatedKillUnits;
  }
  StorageDictionary<int, int>& accumulatedGetRes() {
    m_accumulatedGetRes.SetOnStorageChangedEventHandler(CollectionHandler());
    return m_accumulatedGetRes;
  }
  std::string seaExpInfPack() const { return m_seaExpInfPack.value_or(std::string()); }
  bool HasseaExpInfPack() const { return m_seaExpInfPack.has_value(); }
  void SetseaExpInfPack(std::string value) { SetValue(m_seaExpInfPack, std::move(value)); }
  int drawCardTime() const { return m_drawCardTime; }
  void SetdrawCardTime(int value) { SetValue(m_drawCardTime, value); }
  int MaxLevelRecord() const { return m_MaxLevelRecord; }
  void SetMaxLevelRecord(int value) { SetValue(m_MaxLevelRecord, value); }

 private:
  // Members is private, so the base class needs this friendship to call it.
  friend class StorageModule<StorageUserInfo>;
  // Self is const for writing and non-const for reading, which is why the list is a template. A
  // new field has to be added here to be visited.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("m_playerID", self.m_playerID);
    visit("m_playerName", self.m_playerName);
    visit("m_goodsDic", self.m_goodsDic);
    visit("m_level", self.m_level);
    visit("m_exp", self.m_exp);
    visit("m_expLv", self.m_expLv);
    visit("m_mapId", self.m_mapId);
    visit("m_mapList", self.m_mapList);
    visit("m_playBack", self.m_playBack);
    visit("m_timeStamp", self.m_timeStamp);
    visit("m_accumulatedGetUnits", self.m_accumulatedGetUnits);
    visit("m_accumulatedKillUnits", self.m_accumulatedKillUnits);
    visit("m_accumulatedGetRes", self.m_accumulatedGetRes);
    visit("m_seaExpInfPack", self.m_seaExpInfPack);
    visit("m_drawCardTime", self.m_drawCardTime);
    visit("m_MaxLevelRecord", self.m_MaxLevelRecord);
  }

  int m_playerID = 0;
  // Optional, so that a missing name stays distinct from an empty one.
  std::optional<std::string> m_playerName;
  StorageDictionary<int, int> m_goodsDic;
  int m_level = 0;
  int m_exp = 0;
  int m_expLv = 0;
  int m_mapId = 0;
  StorageList<int> m_mapList;
  std::optional<std::string> m_playBack;
  std::int64_t m_timeStamp = 0;
  StorageDictionary<int, int> m_accumulatedGetUnits;
  StorageDictionary<int, int> m_accumulatedKillUnits;
  StorageDictionary<int, int> m_accumulatedGetRes;
  std::optional<std::string> m_seaExpInfPack;
  int m_drawCardTime = 0;
  int m_MaxLevelRecord = 0;
};

}  // namespace LocalStorage
