/*
 * Keeps the player's owned units and the units placed on the map in two maps keyed by unit id, and
 * mirrors them as JSON texts in the StorageBarracksInfo module. Initialization has to come first:
 * it binds the module, reads the stored records and builds the default lineup when no owned unit
 * results. Later changes go to the map first, then to the stored text, and in most cases end with
 * an event on the bus. An owned unit and its lined-up entry are separate records under the same
 * id.
 */
#include "game/barracks/BarracksManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/MissingObjectError.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfPlayerIsLandLineup.h"
#include "game/config/ConfPlayerUpgrade.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/GameConfig.h"
#include "game/config/JsonTextSerializer.h"
#include "game/config/MissingConfRowError.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/BarracksEvent.h"
#include "game/storage/StorageComponent.h"
#include "game/storage/UserComponent.h"

using CsvConfigeData::ConfMap;
using CsvConfigeData::ConfPlayerIsLandLineup;
using CsvConfigeData::ConfPlayerUpgrade;
using CsvConfigeData::ConfUnitBasic;
using LocalStorage::StorageBarracksInfo;

namespace {

using UnitRecord = BarracksManager::UnitRecord;

// This accessor and the two after it turn an absent link into a MissingObjectError that names it,
// so callers use the reference without a test.
UserComponent& Profile() {
  engine::Ref<UserComponent> user = GameClient::User();
  if (!user) throw engine::MissingObjectError("GameClient.User is not set");
  return *user;
}

LocalStorage::StorageComponent& ProfileStorage() {
  LocalStorage::StorageComponent* storage = Profile().StorageComponent();
  if (!storage) throw engine::MissingObjectError("UserComponent has no open storage");
  return *storage;
}

LocalStorage::StorageUserInfo& UserInfo() {
  UserComponent& user = Profile();
  if (!user.UserInfo) throw engine::MissingObjectError("UserComponent.UserInfo is not loaded");
  return *user.UserInfo;
}

// The bus exists from the preload on; the barracks changes only after it.
template <class T>
void Publish(const T& message, const char* name) {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  if (holder && holder->MyEventBus) {
    holder->MyEventBus->Publish(message);
    return;
  }
  // The change a caller has already made to the maps and the storage stands; only the message is
  // lost.
  engine::Debug::LogWarning(std::string("BarracksManager: no event bus; ") + name + " is not published");
}

// Two's complement negation without overflow: table ids may be anything.
int Negated(int v) {
  // Unsigned subtraction wraps by definition: 5 gives 4294967291, which reads back as -5, and the
  // lowest int gives itself.
  return static_cast<int>(0u - static_cast<unsigned>(v));
}

// Each call allocates a new record, which keeps owned and lined-up entries independent.
UnitRecord MakeRecord(int id, int baseId, int lv, engine::Vector2Int pos) {
  auto record = std::make_shared<UserUnitSoldierData>();
  record->Init(id, baseId, lv, pos);
  return record;
}

// A stored record text: JSON null reads as no record.
struct StoredRecord {
  std::optional<UserUnitSoldierData> unit;
};

// With null taken here, ReadRecord can answer with a null pointer instead of failing on the
// conversion.
void from_json(const engine::json::Json& j, StoredRecord& stored) {
  if (j.is_null()) {
    stored.unit.reset();
    return;
  }
  stored.unit = j.get<UserUnitSoldierData>();
}

// The level-1 units a unit of level `lv` stands for: 2^(lv - 1) cut to a whole number, held to the
// int range.
std::int64_t MergedUnitCount(int lv) {
  // Widened before the subtraction, so the lowest int level cannot overflow.
  const std::int64_t exponent = static_cast<std::int64_t>(lv) - 1;
  // Level 0 would be 2^-1 = 0.5, which is cut to 0.
  if (exponent < 0) return 0;
  // Level 32 would be 2^31 = 2147483648, one more than int holds. The test also keeps the shift
  // below within its width.
  if (exponent >= 31) return std::numeric_limits<int>::max();
  return std::int64_t{1} << exponent;
}

// Counts are summed in 64 bits and narrowed only here: two level-32 units make 4294967294 and come
// out as 2147483647.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// A logic_error, because reaching this without a module means that the calls came in the wrong
// order.
LocalStorage::StorageBarracksInfo& BarracksManager::Storage() const {
  if (!_storageBarracksInfo)
    throw std::logic_error("BarracksManager: Initialization has not bound StorageBarracksInfo");
  return *_storageBarracksInfo;
}

void BarracksManager::Initialization() {
  _storageBarracksInfo = ProfileStorage().GetStorage<StorageBarracksInfo>(StorageBarracksInfo::StorageModukeKey);
  if (!_storageBarracksInfo) throw engine::MissingObjectError("StorageBarracksInfo cannot be loaded");
  ParseLocalData();
  // Reached by a new player, and also when each owned record was null or skipped as unreadable.
  if (unitsDic_.empty()) NewUserDefaultLineup();
}

BarracksManager::UnitDic BarracksManager::ReadStored(LocalStorage::StorageDictionary<int, std::string>& stored,
                                                     const char* member) {
  UnitDic units;
  // Records are read one by one, so a broken text costs only its own unit.
  for (const auto& [id, text] : stored.Pairs()) {
    UnitRecord record;
    try {
      record = ReadRecord(text);
    } catch (const engine::json::Error& e) {
      // The entry stays in the module untouched and the module's whole stored value is kept aside.
      const std::string backupKey = ProfileStorage().KeepUnreadableText(StorageBarracksInfo::StorageModukeKey);
      engine::Debug::LogError(engine::Format(
          "The stored record of unit {0} in {1}.{2} cannot be read ({3}); its stored text is kept under {4} and the "
          "unit is skipped",
          id, StorageBarracksInfo::StorageModukeKey, member, std::string(e.what()), backupKey));
      continue;
    }
    // A null record is passed over without a log entry. The key is the dictionary's id, not one
    // taken from the record.
    if (record) units.emplace(id, std::move(record));
  }
  return units;
}

void BarracksManager::ParseLocalData() {
  StorageBarracksInfo& storage = Storage();
  // Owned units are read first because the sweep below checks the lineup against them.
  unitsDic_ = ReadStored(storage.Barracks(), "m_Barracks");
  lineupDic_ = ReadStored(storage.Lineup(), "m_Lineup");
  // Only a skipped owned record leaves a lined-up unit without owner.
  for (auto it = lineupDic_.begin(); it != lineupDic_.end();) {
    if (unitsDic_.count(it->first)) {
      ++it;
      continue;
    }
    engine::Debug::LogWarning(
        engine::Format("BarracksManager: lined-up unit {0} is not owned and stays off the lineup", it->first));
    // Taking the iterator from erase is needed, as the old one is no longer valid. Only the map in
    // memory is trimmed; the stored entry stays.
    it = lineupDic_.erase(it);
  }
}

bool BarracksManager::IsIdInUse(int id) const {
  if (unitsDic_.count(id) || lineupDic_.count(id)) return true;
  StorageBarracksInfo& storage = Storage();
  // A skipped record has no unit in memory but still occupies its id in the module. Giving that id
  // to a new unit would overwrite the kept text.
  if (storage.Barracks().ContainsKey(id) || storage.Lineup().ContainsKey(id)) return true;
  // The optional callback lets an outside holder reserve ids; when unset, it reserves none.
  return heldUnitIdTest_ && heldUnitIdTest_(id);
}

// Starts after the stored counter and steps past used ids: with counter 7 and id 8 in use, it
// returns 9 and stores 9.
int BarracksManager::TakeNextUniqueID() {
  StorageBarracksInfo& storage = Storage();
  // Unsigned steps: a stored counter at the top of the range wraps instead of overflowing.
  const unsigned last = static_cast<unsigned>(storage.CurrentBarracksSoldierId());
  unsigned next = last + 1u;
  while (IsIdInUse(static_cast<int>(next))) {
    ++next;
    // Back at the starting value, the search has gone through the whole unsigned range, so it
    // stops instead of looping forever.
    if (next == last) throw std::overflow_error("BarracksManager: every unit id is in use");
  }
  // Storing the counter keeps the id of a unit removed straight afterwards from being the next one
  // handed out.
  storage.SetCurrentBarracksSoldierId(static_cast<int>(next));
  return static_cast<int>(next);
}

void BarracksManager::NewUserDefaultLineup() {
  const int mapId = UserInfo().mapId();
  const auto map = ConfMap::Get(mapId);
  if (!map) throw MissingConfRowError(ConfMap::TypeName, mapId);
  // Columns beyond the table's last one hold nothing.
  const int columns = std::min(map->Size, static_cast<int>(ConfPlayerIsLandLineup::ColumnCount));
  for (const auto& row : ConfPlayerIsLandLineup::GetAll()) {
    for (int col = 1; col <= columns; ++col) {
      const int v = row->GetColInfo(col);
      if (v == 0) continue;
      const int id = TakeNextUniqueID();
      // A cell packs base id and level in one number: 1203 is base 12 at level 3.
      const int baseId = v / 100;
      const int lv = v % 100;
      // Owned before the limit is checked, so a unit that finds no room in the lineup still
      // belongs to the player.
      unitsDic_[id] = MakeRecord(id, baseId, lv, {0, 0});
      // Units with ExemptBaseID are placed without looking at the limit.
      if (baseId != ExemptBaseID) {
        const int expLv = UserInfo().expLv();
        const auto upgrade = ConfPlayerUpgrade::Get(expLv);
        if (!upgrade) throw MissingConfRowError(ConfPlayerUpgrade::TypeName, expLv);
        if (static_cast<std::int64_t>(lineupDic_.size()) == upgrade->LineupLimit) continue;
      }
      // Columns count from 1 and rows run downwards: column 3 of row 2 lands at (2, -2).
      lineupDic_[id] = MakeRecord(id, baseId, lv, {col - 1, Negated(row->ID)});
    }
  }
  ForceSaveAll();
}

// A full replacement and not a merge: clearing first drops each stored entry without a unit in
// memory, including those ReadStored skipped.
void BarracksManager::ForceSaveAll() {
  StorageBarracksInfo& storage = Storage();
  auto& barracks = storage.Barracks();
  barracks.Clear();
  for (const auto& [id, unit] : unitsDic_) barracks.Add(id, RecordText(*unit));
  auto& lineup = storage.Lineup();
  lineup.Clear();
  for (const auto& [id, unit] : lineupDic_) lineup.Add(id, RecordText(*unit));
}

// The vector is new but its pointers are shared, so an edit through one changes the manager's
// record without storing it.
std::vector<UnitRecord> BarracksManager::GetAllUnits() const {
  std::vector<UnitRecord> units;
  units.reserve(unitsDic_.size());
  for (const auto& [id, unit] : unitsDic_) units.push_back(unit);
  return units;
}

std::vector<UnitRecord> BarracksManager::GetLineupUnits() const {
  std::vector<UnitRecord> units;
  units.reserve(lineupDic_.size());
  for (const auto& [id, unit] : lineupDic_) units.push_back(unit);
  return units;
}

std::vector<UnitRecord> BarracksManager::GetUnLineupUnits() const {
  std::vector<UnitRecord> units;
  for (const auto& [id, unit] : unitsDic_)
    if (!lineupDic_.count(id)) units.push_back(unit);
  return units;
}

// An unknown id gives a null pointer, which callers must test.
UnitRecord BarracksManager::GetBarracksUnitData(int id) const {
  const auto it = unitsDic_.find(id);
  return it == unitsDic_.end() ? nullptr : it->second;
}

UnitRecord BarracksManager::GetLineupUnitData(int id) const {
  const auto it = lineupDic_.find(id);
  return it == lineupDic_.end() ? nullptr : it->second;
}

// The event goes out last, so a subscriber that asks for the new id already finds the unit.
int BarracksManager::AddBarracksUnit(int baseId, int lv) {
  const int id = TakeNextUniqueID();
  UnitRecord unit = MakeRecord(id, baseId, lv, {0, 0});
  unitsDic_[id] = unit;
  Storage().Barracks().SetItem(id, RecordText(*unit));
  Publish(BarracksEventAddNewUnit(id, baseId, lv), "BarracksEventAddNewUnit");
  return id;
}

// Also takes the unit off the lineup, without a line-down event. The remove event is published
// even when the id was unknown.
void BarracksManager::RemoveBarracksUnit(int id) {
  StorageBarracksInfo& storage = Storage();
  if (unitsDic_.erase(id)) storage.Barracks().Remove(id);
  if (lineupDic_.erase(id)) storage.Lineup().Remove(id);
  Publish(BarracksEventRemoveUnit(id), "BarracksEventRemoveUnit");
}

bool BarracksManager::LineUpUnit(int id, engine::Vector2Int pos) {
  if (!LineUpUnitRefreshData(id, pos)) return false;
  Publish(BarracksEventLineUpUnit(id), "BarracksEventLineUpUnit");
  return true;
}

// Changes data without an event, so a caller can place a unit now and announce it later with
// LineUpUnitRefreshShow.
bool BarracksManager::LineUpUnitRefreshData(int id, engine::Vector2Int pos) {
  // A unit already placed is refused, not moved; UpdateUnitHexPos does the moving.
  if (lineupDic_.count(id)) return false;
  const UnitRecord owned = GetBarracksUnitData(id);
  if (!owned) return false;
  // Base and level are copied as they are now, while the position belongs to the lineup record
  // alone.
  UnitRecord unit = MakeRecord(id, owned->BaseID, owned->Lv, pos);
  lineupDic_[id] = unit;
  Storage().Lineup().SetItem(id, RecordText(*unit));
  return true;
}

void BarracksManager::LineUpUnitRefreshShow(int id) {
  Publish(BarracksEventLineUpUnit(id), "BarracksEventLineUpUnit");
}

void BarracksManager::LineDownUnit(int id) {
  // An id that is not lined up causes neither a storage change nor an event.
  if (!lineupDic_.erase(id)) return;
  Storage().Lineup().Remove(id);
  Publish(BarracksEventLineDownUnit(id), "BarracksEventLineDownUnit");
}

bool BarracksManager::UpdateUnitHexPos(int id, engine::Vector2Int pos) {
  const UnitRecord unit = GetLineupUnitData(id);
  if (!unit) return false;
  // Edits the shared record, so holders of pointers from GetLineupUnits see the new position at
  // once.
  unit->GridPos = pos;
  Storage().Lineup().SetItem(id, RecordText(*unit));
  return false;
}

bool BarracksManager::UnitMergeUpgrade(int id, int baseId, int lv) {
  const UnitRecord unit = GetBarracksUnitData(id);
  if (!unit) return false;
  // The hook is optional and runs while the record still has its former base and level.
  if (unitHpInfosRemover_) unitHpInfosRemover_(id);
  unit->BaseID = baseId;
  unit->Lv = lv;
  Storage().Barracks().SetItem(id, RecordText(*unit));
  return true;
}

void BarracksManager::GmLineDownUnits() {
  const int mapId = UserInfo().mapId();
  const MapGridManager::MapLineup* cells = MapGridManager::Instance().GetMapDataList(mapId);
  if (!cells) engine::Debug::LogWarning(engine::Format("BarracksManager: map {0} has no stored layout", mapId));
  std::vector<int> off;
  for (const auto& entry : lineupDic_) {
    const auto& pos = entry.second->GridPos;
    // Without a stored layout this is false for each unit, so the whole lineup comes down.
    const bool onLayout = cells && std::any_of(cells->begin(), cells->end(),
                                               [&pos](const UserUnitGridData& c) { return c.Pos == pos; });
    if (!onLayout) off.push_back(entry.first);
  }
  // The ids are collected first because LineDownUnit erases from the map that the loop above
  // walks.
  for (int id : off) LineDownUnit(id);
}

BarracksManager::UnitKindCounts BarracksManager::GetEveryTypeUnitNum(bool isMostShort,
                                                                     const std::vector<int>& raceType) const {
  std::vector<std::pair<int, std::int64_t>> counts;
  std::unordered_map<int, std::size_t> slot;
  for (const auto& row : ConfUnitBasic::GetAll()) {
    if (row->Type != 0) continue;
    // The size before the append is the index the new entry gets. An index stays valid when the
    // vector grows, and the vector keeps the table's order.
    slot.emplace(row->ID, counts.size());
    counts.emplace_back(row->ID, 0);
  }
  for (const auto& [id, unit] : unitsDic_) {
    const auto it = slot.find(unit->BaseID);
    // Units whose base is not a Type 0 row are left out of the counts.
    if (it != slot.end()) counts[it->second].second += MergedUnitCount(unit->Lv);
  }
  if (const GameConfig* config = GameConfig::Instance()) {
    // Pieces read as kind:number, so "5:2;7:1" takes 2 from kind 5 and 1 from kind 7. A count may
    // fall below zero; an unreadable number takes nothing off.
    for (std::string_view piece : FormatUtils::Split(config->startLineUP, ';')) {
      const auto parts = FormatUtils::Split(piece, ':');
      const int kind = FormatUtils::TryParseInt(parts[0]).value_or(0);
      const int number = parts.size() >= 2 ? FormatUtils::TryParseInt(parts[1]).value_or(0) : 0;
      const auto it = slot.find(kind);
      if (it != slot.end()) counts[it->second].second -= number;
    }
  } else {
    engine::Debug::LogError("GameConfig settings are missing: the unit counts keep the starting lineup");
  }

  const auto listed = [&raceType](int kind) {
    return std::find(raceType.begin(), raceType.end(), kind) != raceType.end();
  };
  std::optional<std::int64_t> min;
  if (isMostShort) {
    for (const auto& [kind, count] : counts)
      if (listed(kind) && (!min || count < *min)) min = count;
  }
  UnitKindCounts result;
  for (const auto& [kind, count] : counts) {
    // Ties are all kept: listed kinds with counts 4, 2 and 2 give the last two. If no listed kind
    // has a count, the result is empty; without isMostShort, raceType has no effect.
    if (isMostShort && !(min && listed(kind) && count == *min)) continue;
    result.emplace_back(kind, ClampToInt(count));
  }
  return result;
}

std::string BarracksManager::RecordText(const UserUnitSoldierData& unit) {
  return JsonTextSerializer::ConvertToJson(unit, true);
}

// Null means that the text held no record. JSON errors are not caught here, because ReadStored
// handles them with the unit id at hand.
UnitRecord BarracksManager::ReadRecord(std::string_view text) {
  std::optional<StoredRecord> stored = JsonTextSerializer::LoadJsonText<StoredRecord>(text);
  if (!stored || !stored->unit) return nullptr;
  return std::make_shared<UserUnitSoldierData>(*stored->unit);
}
