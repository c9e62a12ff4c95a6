#pragma once
// The player profile: opens the local storage of the fixed user, holds the user, barracks and
// account modules, fills in a new profile from UserDefaultConfig and offers goods counts,
// experience level and map unlocks, stamina cost and the sound, vibration and language settings.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/framework/FrameworkComponent.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/StorageBarracksInfo.h"
#include "game/storage/StorageComponent.h"
#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageUserInfo.h"

class UserComponent : public engine::FrameworkComponent {
 public:
  static constexpr std::string_view UserId = "1021";
  // Set while a new profile is being written, removed once it is whole: a start that finds it
  // writes the new profile again.
  static constexpr std::string_view NewProfilePendingKey = "StorageData_1021.newProfile";

  LocalStorage::StorageUserInfo* UserInfo = nullptr;
  LocalStorage::StorageBarracksInfo* BarracksInfo = nullptr;
  LocalStorage::StorageAccountInfo* AccountInfo = nullptr;

  // Opens the storage and the three modules; writes a new profile when there is none yet (level
  // 0) or when the last one was cut off half way.
  virtual void Initialization();
  void SetDefaultUserInfo();
  // Unlocks every map whose experience level is reached, then sorts the map list in memory.
  void CheckNewMapUnlock();

  LocalStorage::StorageComponent* StorageComponent() const { return mStorageComponent.get(); }

  int GetGoodsCount(int goodsId);
  // A negative count is stored as 0; publishes the new count and the change when the bus exists.
  void SetGoodsCount(int goodsId, int count);
  // Adds `count` (may be negative); the sum is clamped to 0..2147483647.
  void ChangeGoodsCount(int goodsId, int count);
  bool GoodsEnough(int goodsId, int count);
  int GetToChangeGoodsCount(int goodsId) const;
  void ClearToChangeGoods(int goodsId);
  LocalStorage::StorageDictionary<int, int>& m_goodsDict() { return UserInfo->goodsDic(); }

  void AddExp(int exp);
  // The ConfExpLevel row of the current level asks for less experience than the profile has.
  bool IsExpEnoughUpgradeLv();
  void SetExpLv(int userExpLv);
  // One level up when the experience suffices; no event.
  void UpdateExpLv();
  bool IsMapUnlock(int mapId);
  // Spends stamina when there is enough; false and no change otherwise.
  bool CostStamina(int costValue);

  float MusicVolume() const { return AccountInfo->Music(); }
  void SetMusicVolume(float value);
  float SoundVolume() const { return AccountInfo->Sound(); }
  void SetSoundVolume(float value);
  bool IsMusicMute() const { return AccountInfo->Music() == 0.f; }
  bool IsSoundMute() const { return AccountInfo->Sound() == 0.f; }
  bool VibrationSwitch() const { return AccountInfo->Vibration(); }
  void SetVibrationSwitch(bool value) { AccountInfo->SetVibration(value); }
  int LanguageType() const { return AccountInfo->Language(); }
  void SetLanguageType(int value) { AccountInfo->SetLanguage(value); }

  // Map ids unlocked during this run, in unlock order.
  const std::vector<int>& NewUnlockMapIds() const { return m_newUnlockMapIdsList; }

 private:
  std::unique_ptr<LocalStorage::StorageComponent> mStorageComponent;
  std::map<int, int> m_ToChangeGoodsDict;
  std::vector<int> m_newUnlockMapIdsList;
};
