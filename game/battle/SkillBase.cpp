/*
 * Fills a skill's numbers from its config row when the skill is built; activation is left to
 * derived classes.
 */
#include "game/battle/SkillBase.h"

#include "game/config/ConfSkillModel.h"
#include "game/config/MissingConfRowError.h"

namespace EasyBattleSystem {

SkillBase::SkillBase(int skillId, std::shared_ptr<UnitAgent> unitAgent)
    : skillID(skillId), ownerAgent(std::move(unitAgent)) {
  const std::shared_ptr<CsvConfigeData::ConfSkillModel> row = CsvConfigeData::ConfSkillModel::Get(skillId);
  // Throwing in the constructor means no skill object can exist without its row.
  if (!row) throw MissingConfRowError(CsvConfigeData::ConfSkillModel::TypeName, skillId);
  damage = row->Dmg;
  castingDistance = row->Z;
  affectRange = row->TriggerRatio;
  affectNum = row->AffectedNum;
}

}  // namespace EasyBattleSystem
