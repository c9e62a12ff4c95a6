#pragma once
// The hero's jump-slash: its numbers only; the hero view and the Skill state carry it out.

#include "game/battle/SkillBase.h"

namespace EasyBattleSystem {

class JumpSlashSkill : public SkillBase {
 public:
  using SkillBase::SkillBase;

  void ActivateSkill() override {}
};

}  // namespace EasyBattleSystem
