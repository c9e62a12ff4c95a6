#pragma once
// A unit's logic record: binds its live numbers to its kind's tables and to its view, and owns
// the rules that change them: taking damage, gathering rage, dying.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "game/battle/EmAliveStatus.h"
#include "game/battle/EmOccupation.h"
#include "game/battle/RosterWatch.h"
#include "game/battle/UnitData.h"
#include "game/config/ConfUnitBasic.h"

namespace EasyBattleSystem {

class UnitView;

class UnitAgent {
 public:
  // The kind's ConfUnitBasic row (null until bound).
  const std::shared_ptr<CsvConfigeData::ConfUnitBasic>& BasicModel() const { return basicModel_; }
  void SetBasicModel(std::shared_ptr<CsvConfigeData::ConfUnitBasic> value) { basicModel_ = std::move(value); }
  const std::shared_ptr<Data::UnitData>& Data() const { return data_; }
  void SetData(std::shared_ptr<Data::UnitData> value) {
    data_ = std::move(value);
    NoteRosterChanged();
  }

  // The unit's view; it may serve another unit later (pooled model).
  engine::Ref<UnitView> ownerView;
  // The owner's world position recorded at the moment of death.
  engine::Vector3 deadPos{};

  // ownerView while it still serves this agent (a pooled model may serve another unit later).
  UnitView* Owner() const;
  int AgentID() const;
  // BaseID * 100 + Lv: the key of ConfUnitGrowth, ConfUnitOutside and the model and projectile assets.
  int BaseLongID() const;
  // The cell of the owner's NavAgent; (-1, -1) without one.
  engine::Vector2Int GridPos() const;
  // deadPos once Dead, else the owner's world position.
  engine::Vector3 Position() const;
  // The identity once Dead, else the owner's world rotation.
  engine::Quaternion Rotation() const;
  // Inline: every targeting pass asks them of every unit.
  EmAliveStatus Status() const { return data_ ? data_->AliveStatus() : EmAliveStatus::Idle; }
  bool IsDead() const { return Status() == EmAliveStatus::Dead; }
  bool IsIdle() const;
  bool IsHero() const;
  EmOccupation Occ() const;
  bool IsAoe() const;

  // Stores both, then OnInit(). Raises MissingConfRowError for a kind or key without its row.
  void BindView(std::shared_ptr<Data::UnitData> initData, UnitView& owner);
  // The numbers from ConfUnitBasic (BaseID) and ConfUnitGrowth (BaseLongID): Atk, MaxHp, Hp =
  // MaxHp, Rage 0, MaxRage, AtkSpeed, AtkCDTime. A missing row raises MissingConfRowError.
  void OnInit();
  // Sets the status unless it is Dead.
  void ChangeUnitStatus(EmAliveStatus aliveStatus);
  // Takes a hit: HP never below 0, the HP change reported (also for 0), the victim's rage grows
  // by the whole hit, and at 0 HP the unit dies (an enemy's death is published). Nothing on
  // the dead. The attacker's id and attack type are not used.
  void HpDeduct(int castAtk, int fromAgentID, int atkType);
  // Heroes only, below MaxRage: Rage = min(Rage + changeValue, MaxRage) (never below 0), reported.
  void RageChange(int changeValue);
  // Rage = 0, reported.
  void ResetRage();
  // Dies without damage (a unit taken off the island).
  void ManualDestroy();
  void StartLogic() {}
  void EndLogic() {}
  void OnDestroy() {}

 private:
  std::shared_ptr<CsvConfigeData::ConfUnitBasic> basicModel_;
  std::shared_ptr<Data::UnitData> data_;
};

}  // namespace EasyBattleSystem
