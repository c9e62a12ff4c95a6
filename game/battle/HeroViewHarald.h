#pragma once
// The view of a hero: it gathers rage like any unit and, with full rage, casts the jump-slash:
// it leaps onto a free cell next to its target (or strikes in place when in reach), deals the
// skill's damage and shows the casting effect. Its audio events play their sounds.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/battle/SkillBase.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

class HeroViewHarald : public UnitView {
 public:
  // The skill of every battle.
  static constexpr int SkillId = 1;
  // The audio event that starts the jump, and the two effects of the cast.
  static constexpr const char* ChargeAudio = "SFX_Harald_Skill1_Charge";
  static constexpr const char* SpellEffect = "Harald_Skill2_Spell";
  static constexpr const char* CastingEffect = "Harald_Skill1_Casting";
  static constexpr float CastingEffectLift = 0.3f;
  static constexpr const char* InReachLog = " 跳劈 距离检测 111111111111111111111111111111111 ";
  static constexpr const char* LandFoundLog = " 跳劈 距离检测 成功 distance={0}, mine={1}, tar={2}";

  // Where the casting effect shows (template).
  engine::Ref<engine::Transform> skillHolderNode;
  // Created anew at each battle start; none when its row is missing.
  std::shared_ptr<SkillBase> CurrentSkill;
  // The point faced through the key A.
  engine::Vector3 targetUnitPosition{};
  // The cell the hero jumps to; its own cell when no jump is needed.
  engine::Vector2Int targetLandNode{};
  // Twice the jump's duration; nothing sets it.
  float cdTime = 0.f;
  engine::Vector2Int landNodePos{};
  // The cell faced through the key A (template).
  engine::Vector2Int targetHex{};

  // A new JumpSlashSkill (skill 1), then active.
  void StartBattle() override;
  // Full rage and a target in reach now (cast in place) or a landing cell: a free same-floor
  // neighbour of the target strictly nearer than the target and within castingDistance.
  bool RefreshRage() override;
  // While active: the charge event shows the spell effect and jumps; every event plays its
  // sound once.
  void OnAudioCallBack(std::string args) override;

  // The claim moves to targetLandNode and the hero tweens there; nothing when it is its own
  // cell or when the cell was taken meanwhile (the cast goes on in place).
  void JumpMove();
  // The target in reach takes the skill's damage; the casting effect shows in any case.
  void SkillDeduct();

  static void Describe(engine::TypeBuilder<HeroViewHarald>& t);

 protected:
  // The key A faces targetHex and plays "Skill1" (no effect on the battle).
  void Update() override;
};

}  // namespace EasyBattleSystem
