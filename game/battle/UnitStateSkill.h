#pragma once
// A hero casting its skill: rage to 0, face the target, play "Skill1"; the clip's events strike
// ("Casting") or hit ("Attack"); after the clip length the hero attacks or stands.

#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class HeroViewHarald;

class UnitStateSkill : public UnitStateBase {
 public:
  static constexpr const char* EnterLog = " 进入  技能状态 111111111111111111 !!!";
  static constexpr const char* NotHeroLog = "非英雄单位不能释放技能 切状态错误!!!";

  // The unit view as a hero view; null for any other view class.
  HeroViewHarald* Hero = nullptr;
  engine::Vector3 targetUnitPosition{};
  // Length of the model's "Skill1" clip.
  float cdTime = 0.f;

  void OnInit(UnitFsm& fsm) override;
  // Status Skill; a hero starts the cast, any other unit logs and stays.
  void OnEnter(UnitFsm& fsm) override;
  void OnAnimationCallBack(std::string args) override;

  // Rage to 0, face the target, "Skill1", then after the clip length: attack or stand.
  engine::Task<> CastSkill(float clip);
};

}  // namespace EasyBattleSystem
