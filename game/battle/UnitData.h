#pragma once
// A unit's live numbers in battle: identity, HP, attack, speeds, rage, camp and status.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/battle/CreateParams.h"
#include "game/battle/EmActionState.h"
#include "game/battle/EmAliveStatus.h"
#include "game/battle/RosterWatch.h"
#include "game/level/EmCampType.h"

namespace EasyBattleSystem::Data {

class UnitData {
 public:
  UnitData() = default;
  // UniqueID from `uniqueID`; BaseID, Lv, CampType, InitPosition, InitRotation and SkinId from
  // the request; everything else 0.
  UnitData(int uniqueID, const CreateParams& createParams);
  UnitData(const UnitData&) = default;
  // Not assigned over: a camp or a death changed that way would pass kept target lists by.
  UnitData& operator=(const UnitData&) = delete;

  int UniqueID() const { return uniqueID_; }
  void SetUniqueID(int value) { uniqueID_ = value; }
  int BaseID() const { return baseID_; }
  void SetBaseID(int value) { baseID_ = value; }
  int Lv() const { return lv_; }
  void SetLv(int value) { lv_ = value; }
  int Hp() const { return hp_; }
  void SetHp(int value) { hp_ = value; }
  int MaxHp() const { return maxHp_; }
  void SetMaxHp(int value) { maxHp_ = value; }
  ::EmCampType CampType() const { return campType_; }
  void SetCampType(::EmCampType value) {
    if (value != campType_) NoteRosterChanged();
    campType_ = value;
  }
  ::EmAliveStatus AliveStatus() const { return aliveStatus_; }
  void SetAliveStatus(::EmAliveStatus value) {
    if ((value == ::EmAliveStatus::Dead) != (aliveStatus_ == ::EmAliveStatus::Dead)) NoteRosterChanged();
    aliveStatus_ = value;
  }
  ::EmActionState ActionState() const { return actionState_; }
  void SetActionState(::EmActionState value) { actionState_ = value; }
  engine::Vector3 InitPosition() const { return initPosition_; }
  void SetInitPosition(engine::Vector3 value) { initPosition_ = value; }
  engine::Quaternion InitRotation() const { return initRotation_; }
  void SetInitRotation(engine::Quaternion value) { initRotation_ = value; }
  int SkinId() const { return skinId_; }
  void SetSkinId(int value) { skinId_ = value; }
  int Atk() const { return atk_; }
  void SetAtk(int value) { atk_ = value; }
  // Multiplier of the attack cool-down count.
  float AtkSpeed() const { return atkSpeed_; }
  void SetAtkSpeed(float value) { atkSpeed_ = value; }
  // Attack cool-down in seconds; 0 or less means the attack clip's length.
  float AtkCDTime() const { return atkCDTime_; }
  void SetAtkCDTime(float value) { atkCDTime_ = value; }
  int Rage() const { return rage_; }
  void SetRage(int value) { rage_ = value; }
  int MaxRage() const { return maxRage_; }
  void SetMaxRage(int value) { maxRage_ = value; }

 private:
  int uniqueID_ = 0;
  int baseID_ = 0;
  int lv_ = 0;
  int hp_ = 0;
  int maxHp_ = 0;
  ::EmCampType campType_ = ::EmCampType::None;
  ::EmAliveStatus aliveStatus_ = ::EmAliveStatus::Idle;
  ::EmActionState actionState_ = ::EmActionState::None;
  engine::Vector3 initPosition_{};
  engine::Quaternion initRotation_ = engine::Quaternion::Identity();
  int skinId_ = 0;
  int atk_ = 0;
  float atkSpeed_ = 0.f;
  float atkCDTime_ = 0.f;
  int rage_ = 0;
  int maxRage_ = 0;
};

}  // namespace EasyBattleSystem::Data
