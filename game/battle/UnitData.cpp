/*
 * Copies a spawn request's kind, level, camp, pose and skin into a unit's record; the unique id
 * comes separately from the caller.
 */
#include "game/battle/UnitData.h"

namespace EasyBattleSystem::Data {

UnitData::UnitData(int uniqueID, const CreateParams& createParams)
    : uniqueID_(uniqueID),
      baseID_(createParams.BaseId),
      lv_(createParams.Lv),
      campType_(createParams.EmCampType),
      initPosition_(createParams.Position),
      initRotation_(createParams.Rotation),
      skinId_(createParams.SkinId) {}

}  // namespace EasyBattleSystem::Data
