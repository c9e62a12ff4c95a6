#pragma once
// A hero skill's numbers, read from its ConfSkillModel row: landing reach, damage and the area
// values (only castingDistance and damage are used).

#include <memory>

#include "game/battle/ISkill.h"

namespace EasyBattleSystem {

class UnitAgent;

class SkillBase : public ISkill {
 public:
  int skillID = 0;
  // The farthest landing cell, in grid steps.
  int castingDistance = 0;
  int damage = 0;
  float affectRange = 0.f;
  int affectNum = 0;
  float aoeRadius = 0.f;
  float aoeDamage = 0.f;
  // The caster.
  std::shared_ptr<UnitAgent> ownerAgent;

  // From the row of `skillId`: damage = Dmg, castingDistance = Z, affectRange = TriggerRatio,
  // affectNum = AffectedNum. A missing row raises MissingConfRowError.
  SkillBase(int skillId, std::shared_ptr<UnitAgent> unitAgent);

  void ActivateSkill() override = 0;
};

}  // namespace EasyBattleSystem
