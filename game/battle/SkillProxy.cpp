/*
 * Keeps skills in a map by id and forwards each activation to the one found.
 */
#include "game/battle/SkillProxy.h"

#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"

namespace EasyBattleSystem {

void SkillProxy::RegisterSkill(int skillId, std::shared_ptr<ISkill> skill) {
  // On a duplicate id emplace leaves the first skill in place.
  if (!skills.emplace(skillId, std::move(skill)).second)
    throw std::invalid_argument("a skill is registered under id " + std::to_string(skillId) + " already");
}

void SkillProxy::ActivateSkill(int skillId) {
  const auto it = skills.find(skillId);
  // RegisterSkill accepts a null skill, which is treated here like an unknown id.
  if (it == skills.end() || !it->second) {
    engine::Debug::LogError("Skill not found: " + std::to_string(skillId));
    return;
  }
  it->second->ActivateSkill();
}

}  // namespace EasyBattleSystem
