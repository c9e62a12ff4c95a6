#pragma once
// Skills by id, activated by id.

#include <map>
#include <memory>

#include "game/battle/ISkill.h"

namespace EasyBattleSystem {

class SkillProxy {
 public:
  std::map<int, std::shared_ptr<ISkill>> skills;

  // A second skill under one id raises std::invalid_argument.
  void RegisterSkill(int skillId, std::shared_ptr<ISkill> skill);
  // The skill's ActivateSkill(); an unknown id logs "Skill not found: {id}".
  void ActivateSkill(int skillId);
};

}  // namespace EasyBattleSystem
