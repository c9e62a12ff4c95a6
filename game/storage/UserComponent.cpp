/*
 * Opens the user's local storage, creates a first profile when needed and applies the rules for
 * goods, experience, maps, stamina and volume. Initialization has to run first, because the
 * methods that touch the profile use the module pointers it sets. Goods changes pass through
 * SetGoodsCount, which stores the count and publishes the difference; level changes call
 * CheckNewMapUnlock to extend the map list. Sums are formed in 64 bits and clamped before they
 * return to int, so they cannot overflow.
 */
#include "game/storage/UserComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfMap.h"
#include "game/config/ConstGoodsID.h"
#include "game/config/MissingConfRowError.h"
#include "game/config/UserDefaultConfig.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/events/ExpLvUpgradeEvent.h"
#include "game/shell/events/RecoverStaminaEvent.h"
#include "game/shell/events/ResGoodsChangeEvent.h"
#include "game/storage/StorageClock.h"
#include "game/storage/StorageKey.h"

namespace {

// The scene's bus while the event objects exist.
SceneEventBus* Bus() {
  engine::Ref<EventBusObj> obj = EventBusObj::Instance();
  // Null is an expected result: callers then skip the event but keep the stored change.
  if (!obj) return nullptr;
  return obj->MyEventBus.Get();
}

int ClampToCount(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

int Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// 0..1; not a number counts as silence.
float ClampVolume(float value) {
  // The separate test is needed because ordering comparisons with NaN are false, so std::clamp
  // cannot bring it into range.
  return std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

}  // namespace

void UserComponent::Initialization() {
  mStorageComponent = std::make_unique<LocalStorage::StorageComponent>();
  mStorageComponent->Initialization(UserId);
  UserInfo = mStorageComponent->GetStorage<LocalStorage::StorageUserInfo>(LocalStorage::StorageKey::StorageUserInfo);
  BarracksInfo =
      mStorageComponent->GetStorage<LocalStorage::StorageBarracksInfo>(LocalStorage::StorageKey::StorageBarracksInfo);
  AccountInfo =
      mStorageComponent->GetStorage<LocalStorage::StorageAccountInfo>(LocalStorage::StorageKey::StorageAccountInfo);
  // Level 0 means that no profile exists, the key that one was begun but not finished. All three
  // pointers are set by now, as SetDefaultUserInfo writes through UserInfo and AccountInfo.
  if (UserInfo->level() == 0 || engine::Prefs::HasKey(NewProfilePendingKey)) SetDefaultUserInfo();
}

void UserComponent::SetDefaultUserInfo() {
  const UserDefaultConfig* config = UserDefaultConfig::Instance();
  if (!config) {
    engine::Debug::LogError(
        "UserDefaultConfig is missing: the new profile is not written and is tried again at the next start");
    return;
  }
  // Every setter below saves at once; the mark lets a start after an interruption finish the job.
  engine::Prefs::SetInt(NewProfilePendingKey, 1);
  UserInfo->Setlevel(config->level);
  UserInfo->SetmapId(config->mapId);
  // Has to come before CheckNewMapUnlock, which compares each map's required level with this
  // value.
  UserInfo->SetexpLv(config->expLevel);
  CheckNewMapUnlock();
  // Sets counts instead of adding them, so a repeated run after an interruption does not double
  // the goods.
  for (const auto& [goodsId, count] : FormatUtils::ParseRewards(config->DefaultGoods)) SetGoodsCount(goodsId, count);
  // Capped before the cast, since a larger unsigned value would not fit the signed field.
  UserInfo->SettimeStamp(static_cast<std::int64_t>(
      std::min<std::uint64_t>(LocalStorage::StorageClock::NowUnixSeconds(), std::numeric_limits<std::int64_t>::max())));
  UserInfo->SetplayerName(config->UserName);
  UserInfo->SetplayerID(config->UserID);
  UserInfo->Setexp(config->Exp);
  AccountInfo->SetSound(config->SoundVolume);
  AccountInfo->SetMusic(config->SoundVolume);
  AccountInfo->SetVibration(config->Vibration);
  AccountInfo->SetLanguage(static_cast<int>(config->LanguageType));
  engine::Prefs::DeleteKey(NewProfilePendingKey);
}

void UserComponent::CheckNewMapUnlock() {
  auto& mapList = UserInfo->mapList();
  for (const auto& row : CsvConfigeData::ConfMap::GetAll()) {
    // At expLv 3, maps asking for 2 and 3 are added and one asking for 4 is passed over. Ids
    // already listed are skipped, so repeated calls add no duplicates.
    if (mapList.Contains(row->ID) || UserInfo->expLv() < row->UnlockExpLv) continue;
    mapList.Add(row->ID);
    m_newUnlockMapIdsList.push_back(row->ID);
  }
  // Runs after the last Add and sends no notification of its own, so the new order alone does not
  // count as a change.
  mapList.Sort();
}

int UserComponent::GetGoodsCount(int goodsId) {
  int count = 0;
  UserInfo->goodsDic().TryGetValue(goodsId, count);
  return count;
}

void UserComponent::SetGoodsCount(int goodsId, int count) {
  if (goodsId == 0) return;
  auto& goods = UserInfo->goodsDic();
  // A new id starts at 0, so the lookup below finds an entry and the published change equals the
  // whole new count.
  if (!goods.ContainsKey(goodsId)) goods.Add(goodsId, 0);
  const int oldCount = goods[goodsId];
  // With 5 stored, a count of -3 becomes 0 and is published as a change of -5. Setting the same
  // count again still publishes, with a change of 0.
  const int newCount = std::max(count, 0);
  goods.SetItem(goodsId, newCount);
  // Both counts lie in 0..2147483647, so the difference fits.
  if (SceneEventBus* bus = Bus()) bus->Publish(ResGoodsChangeEvent(goodsId, newCount, newCount - oldCount));
}

void UserComponent::ChangeGoodsCount(int goodsId, int count) {
  if (goodsId == 0) return;
  // 5 changed by -8 gives 0, and 2147483647 changed by 1 stays at 2147483647.
  SetGoodsCount(goodsId, ClampToCount(static_cast<std::int64_t>(GetGoodsCount(goodsId)) + count));
}

bool UserComponent::GoodsEnough(int goodsId, int count) {
  int stored = 0;
  // An id without an entry is not enough even for a count of 0.
  return UserInfo->goodsDic().TryGetValue(goodsId, stored) && stored >= count;
}

int UserComponent::GetToChangeGoodsCount(int goodsId) const {
  // Uses find because operator[] would insert an entry for every id asked about.
  auto it = m_ToChangeGoodsDict.find(goodsId);
  return it == m_ToChangeGoodsDict.end() ? 0 : it->second;
}

void UserComponent::ClearToChangeGoods(int goodsId) {
  m_ToChangeGoodsDict.erase(goodsId);
}

void UserComponent::AddExp(int exp) {
  // Leaves the level alone; UpdateExpLv has to be called to turn experience into a level.
  UserInfo->Setexp(Saturate(static_cast<std::int64_t>(UserInfo->exp()) + exp));
}

bool UserComponent::IsExpEnoughUpgradeLv() {
  const int expLv = UserInfo->expLv();
  const auto row = CsvConfigeData::ConfExpLevel::Get(expLv);
  if (!row) throw MissingConfRowError(CsvConfigeData::ConfExpLevel::TypeName, expLv);
  // Strictly less: with 100 in the row, 100 experience is not enough and 101 is.
  return row->Exp < UserInfo->exp();
}

void UserComponent::SetExpLv(int userExpLv) {
  UserInfo->SetexpLv(userExpLv);
  // Maps are unlocked before the event goes out, so its receivers find the list up to date.
  CheckNewMapUnlock();
  if (SceneEventBus* bus = Bus()) bus->Publish(ExpLvUpgradeEvent(userExpLv));
}

void UserComponent::UpdateExpLv() {
  if (!IsExpEnoughUpgradeLv()) return;
  // Experience is not spent, and one call raises one level at most; a gain worth several levels
  // needs repeated calls.
  UserInfo->SetexpLv(Saturate(static_cast<std::int64_t>(UserInfo->expLv()) + 1));
  CheckNewMapUnlock();
}

bool UserComponent::IsMapUnlock(int mapId) {
  const auto row = CsvConfigeData::ConfMap::Get(mapId);
  if (!row) throw MissingConfRowError(CsvConfigeData::ConfMap::TypeName, mapId);
  // Decided by the level, not by the stored map list; reaching the required level exactly is
  // enough.
  return UserInfo->expLv() >= row->UnlockExpLv;
}

bool UserComponent::CostStamina(int costValue) {
  const int stamina = GetGoodsCount(ConstGoodsID::Stamina);
  if (stamina < costValue) return false;
  // 10 stamina at a cost of 3 leaves 7. SetGoodsCount publishes the goods change first, and the
  // stamina event follows.
  SetGoodsCount(ConstGoodsID::Stamina, ClampToCount(static_cast<std::int64_t>(stamina) - costValue));
  if (SceneEventBus* bus = Bus()) bus->Publish(RecoverStaminaEvent());
  return true;
}

void UserComponent::SetMusicVolume(float value) {
  // 1.5 is stored as 1 and -0.2 as 0, which IsMusicMute reports as muted.
  AccountInfo->SetMusic(ClampVolume(value));
}

void UserComponent::SetSoundVolume(float value) {
  AccountInfo->SetSound(ClampVolume(value));
}
