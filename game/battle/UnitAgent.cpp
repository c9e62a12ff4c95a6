/*
 * Applies the rules for a unit's numbers and reports the changes to its view. BindView joins
 * record and view, and OnInit fills the record from two config tables. Hits then run through
 * HpDeduct, which feeds RageChange and, at 0 HP, has the view carry out the death. The view is
 * reached through Owner, which gives null once a pooled view serves another agent.
 */
#include "game/battle/UnitAgent.h"

#include <algorithm>
#include <cstdint>

#include "game/battle/BattleBus.h"
#include "game/battle/EmType.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitView.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/MissingConfRowError.h"
#include "game/shell/events/BattleEventKillUnit.h"

namespace EasyBattleSystem {

UnitView* UnitAgent::Owner() const {
  UnitView* view = ownerView.Get();
  return view && view->Agent().get() == this ? view : nullptr;
}

int UnitAgent::AgentID() const {
  return data_ ? data_->UniqueID() : 0;
}

int UnitAgent::BaseLongID() const {
  if (!data_) return 0;
  // BaseID 1001 at Lv 3 gives 100103. Keys of different kinds stay apart while Lv is below 100;
  // the unsigned arithmetic wraps on overflow instead of being undefined.
  return static_cast<int>(static_cast<std::uint32_t>(data_->BaseID()) * 100u + static_cast<std::uint32_t>(data_->Lv()));
}

engine::Vector2Int UnitAgent::GridPos() const {
  const UnitView* view = Owner();
  if (!view || !view->Nav()) return {-1, -1};
  return view->Nav()->HexPos;
}

engine::Vector3 UnitAgent::Position() const {
  // A dead unit no longer asks its view, which may be moved or reused by then.
  if (IsDead()) return deadPos;
  const UnitView* view = Owner();
  return view ? view->GetTransform().Position() : deadPos;
}

engine::Quaternion UnitAgent::Rotation() const {
  if (IsDead()) return engine::Quaternion::Identity();
  const UnitView* view = Owner();
  return view ? view->GetTransform().Rotation() : engine::Quaternion::Identity();
}

bool UnitAgent::IsIdle() const {
  return Status() == EmAliveStatus::Idle;
}
bool UnitAgent::IsHero() const {
  return basicModel_ && basicModel_->Type == static_cast<int>(EmType::Hero);
}
EmOccupation UnitAgent::Occ() const {
  return static_cast<EmOccupation>(basicModel_ ? basicModel_->Occupation : 0);
}
bool UnitAgent::IsAoe() const {
  return basicModel_ && basicModel_->AffectedNum > 1;
}

// Data and view must be in place before OnInit, which reads the data for its keys. If OnInit
// throws, both stay bound.
void UnitAgent::BindView(std::shared_ptr<Data::UnitData> initData, UnitView& owner) {
  data_ = std::move(initData);
  NoteRosterChanged();
  ownerView = engine::Ref<UnitView>(&owner);
  OnInit();
}

// Both rows are looked up before anything is written, so a missing one leaves the basic row and
// the numbers as they were.
void UnitAgent::OnInit() {
  if (!data_) return;
  std::shared_ptr<CsvConfigeData::ConfUnitBasic> basic = CsvConfigeData::ConfUnitBasic::Get(data_->BaseID());
  if (!basic) throw MissingConfRowError(CsvConfigeData::ConfUnitBasic::TypeName, data_->BaseID());
  std::shared_ptr<CsvConfigeData::ConfUnitGrowth> growth = CsvConfigeData::ConfUnitGrowth::Get(BaseLongID());
  if (!growth) throw MissingConfRowError(CsvConfigeData::ConfUnitGrowth::TypeName, BaseLongID());
  basicModel_ = std::move(basic);
  data_->SetAtk(growth->Atk);
  data_->SetMaxHp(growth->MaxHp);
  data_->SetHp(growth->MaxHp);
  data_->SetRage(0);
  data_->SetMaxRage(growth->Rage);
  data_->SetAtkSpeed(growth->AtkSpeed);
  data_->SetAtkCDTime(growth->AtkCDTime);
}

void UnitAgent::ChangeUnitStatus(EmAliveStatus aliveStatus) {
  if (!data_ || data_->AliveStatus() == EmAliveStatus::Dead) return;
  data_->SetAliveStatus(aliveStatus);
}

void UnitAgent::HpDeduct(int castAtk, int /*fromAgentID*/, int /*atkType*/) {
  if (!data_ || IsDead()) return;
  // A negative attack would heal past MaxHp: it counts as 0.
  const int hit = std::max(castAtk, 0);
  const int beforeHp = data_->Hp();
  // Taking off at most what is left stops at 0: 30 HP and a hit of 50 leave 0, not -20.
  data_->SetHp(beforeHp - std::min(beforeHp, hit));
  UnitView* view = Owner();
  if (view) view->OnHpChange(beforeHp);
  RageChange(hit);
  // Checks IsDead again because the view has been called in between; a unit that died there must
  // not die twice.
  if (data_->Hp() > 0 || IsDead()) return;
  if (view) {
    // Recorded before SetUnitDie, since Position() answers with deadPos as soon as the status is
    // Dead.
    deadPos = view->GetTransform().Position();
    view->SetUnitDie();
  }
  if (data_->CampType() == EmCampType::Enemy) detail::Publish(BattleEventKillUnit(data_->BaseID(), data_->Lv()));
}

void UnitAgent::RageChange(int changeValue) {
  if (!data_ || !IsHero()) return;
  if (data_->Rage() >= data_->MaxRage()) return;
  // Added in 64 bits so that a huge hit cannot overflow. Rage 90 of 100 plus 25 is clamped to 100;
  // a full bar has already returned above, without a report.
  const std::int64_t sum = std::int64_t{data_->Rage()} + changeValue;
  data_->SetRage(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(data_->MaxRage(), 0))));
  if (UnitView* view = Owner()) view->OnRageChange();
}

void UnitAgent::ResetRage() {
  if (!data_) return;
  data_->SetRage(0);
  if (UnitView* view = Owner()) view->OnRageChange();
}

// Unlike a death in HpDeduct, this one publishes no BattleEventKillUnit, not even for an enemy.
void UnitAgent::ManualDestroy() {
  UnitView* view = Owner();
  if (!view) return;
  deadPos = view->GetTransform().Position();
  view->SetUnitDie();
}

}  // namespace EasyBattleSystem
