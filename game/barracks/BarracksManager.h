#pragma once
// The player's army: every owned unit (the barracks) and the ones standing on the player's island
// (the lineup), each known by a unique id that is never handed out twice. Every change is written
// through to StorageBarracksInfo, one compact JSON record per unit; additions, removals,
// line-ups and line-downs are announced on the event bus after the maps and the stored maps have
// changed. A new player gets the starting army of ConfPlayerIsLandLineup.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "game/barracks/UserUnitSoldierData.h"
#include "game/shell/LazySingleton.h"
#include "game/storage/StorageBarracksInfo.h"

class BarracksManager : public LazySingleton<BarracksManager> {
 public:
  // The kind whose units are exempt from the starting army's lineup limit.
  static constexpr int ExemptBaseID = 1016;

  using UnitRecord = std::shared_ptr<UserUnitSoldierData>;
  // Unique id to its record, in id order (ids grow as units are made).
  using UnitDic = std::map<int, UnitRecord>;
  // Unit kind to its count, in ConfUnitBasic table order, each kind once.
  using UnitKindCounts = std::vector<std::pair<int, int>>;
  // Whether a unit outside the barracks holds the id.
  using HeldUnitIdTest = std::function<bool(int uniqueID)>;
  // Drops a unit's entry from the battle controller's table of HP bars.
  using UnitHpInfosRemover = std::function<void(int uniqueID)>;

  // Binds the barracks module of the profile's storage and reads it; a barracks without units gets
  // the starting army.
  void Initialization();
  // Both maps anew from the stored records. An empty or null text is skipped; a text the reader
  // rejects is logged with its id, the module's stored value kept aside, and skipped. A lineup
  // record whose unit is not owned is left out of the lineup.
  void ParseLocalData();
  // The starting army from ConfPlayerIsLandLineup within the current map's size; stored at the
  // end by ForceSaveAll. Publishes nothing.
  void NewUserDefaultLineup();
  // Rewrites both stored maps from the live ones.
  void ForceSaveAll();

  // The records themselves, in map order.
  std::vector<UnitRecord> GetAllUnits() const;
  std::vector<UnitRecord> GetLineupUnits() const;
  // The owned records that are not lined up.
  std::vector<UnitRecord> GetUnLineupUnits() const;
  // Null when absent.
  UnitRecord GetBarracksUnitData(int id) const;
  UnitRecord GetLineupUnitData(int id) const;

  // A new owned unit with the next free id (arguments not checked); publishes
  // BarracksEventAddNewUnit and returns the id.
  int AddBarracksUnit(int baseId, int lv);
  // Removes the unit from the barracks and the lineup; publishes BarracksEventRemoveUnit always.
  void RemoveBarracksUnit(int id);
  // Lines an owned unit up on `pos` with its current kind and level and publishes
  // BarracksEventLineUpUnit; false (nothing done) when it is lined up already or not owned.
  bool LineUpUnit(int id, engine::Vector2Int pos);
  // As LineUpUnit without the message.
  bool LineUpUnitRefreshData(int id, engine::Vector2Int pos);
  // Only the message of a line-up.
  void LineUpUnitRefreshShow(int id);
  // Takes a lined-up unit off the island and publishes BarracksEventLineDownUnit.
  void LineDownUnit(int id);
  // Moves a lined-up unit's stored cell; false in every case.
  bool UpdateUnitHexPos(int id, engine::Vector2Int pos);
  // New kind and level of an owned unit (its HP bar entry dropped first); the lineup record keeps
  // the old ones. False when the unit is not owned.
  bool UnitMergeUpgrade(int id, int baseId, int lv);
  // Lines down every lined-up unit whose cell is not a cell of the current map's stored layout.
  void GmLineDownUnits();

  // Every soldier kind with the level-1 units its owned units stand for (1, 2, 4, 8, 16 for levels
  // 1 to 5) less the starting lineup of GameConfig.startLineUP. With isMostShort: only the kinds
  // of raceType that have the lowest count among them; none when no kind of raceType is a soldier
  // kind.
  UnitKindCounts GetEveryTypeUnitNum(bool isMostShort, const std::vector<int>& raceType) const;

  // Installed by the battle world while it exists (empty: no id is held elsewhere): new owned
  // units skip every id it reports held.
  void SetHeldUnitIdTest(HeldUnitIdTest isHeld) { heldUnitIdTest_ = std::move(isHeld); }
  // Installed by the battle controller while it exists: called by UnitMergeUpgrade.
  void SetUnitHpInfosRemover(UnitHpInfosRemover remover) { unitHpInfosRemover_ = std::move(remover); }

  // The last unique id handed out (the stored counter); 0 before Initialization.
  int CurrentBarracksSoldierId() const {
    return _storageBarracksInfo ? _storageBarracksInfo->CurrentBarracksSoldierId() : 0;
  }

  const UnitDic& UnitsDic() const { return unitsDic_; }
  const UnitDic& LineupDic() const { return lineupDic_; }

  // The stored text of a record: compact JSON.
  static std::string RecordText(const UserUnitSoldierData& unit);
  // A stored record: null for an empty text or JSON null; engine::json::Error when the reader
  // rejects it.
  static UnitRecord ReadRecord(std::string_view text);

 private:
  LocalStorage::StorageBarracksInfo& Storage() const;
  // The stored counter + 1, stepping over every id in use (owned, lined up, stored or held
  // elsewhere); stored as the new counter.
  int TakeNextUniqueID();
  bool IsIdInUse(int id) const;
  UnitDic ReadStored(LocalStorage::StorageDictionary<int, std::string>& stored, const char* member);

  LocalStorage::StorageBarracksInfo* _storageBarracksInfo = nullptr;
  UnitDic unitsDic_;
  UnitDic lineupDic_;
  HeldUnitIdTest heldUnitIdTest_;
  UnitHpInfosRemover unitHpInfosRemover_;
};
