/*
 * Carries out a hero's jump-slash in stages that share CurrentSkill and targetLandNode.
 * RefreshRage decides whether the cast can start and picks the landing cell, the charge audio
 * event then triggers JumpMove, and SkillDeduct deals the damage. The target and the grid can
 * change between the stages, so the later ones check again rather than rely on the first decision.
 */
#include "game/battle/HeroViewHarald.h"

#include <exception>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "game/battle/JumpSlashSkill.h"
#include "game/battle/NavAgent.h"
#include "game/battle/PooledEffect.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexPathNode.h"
#include "game/shell/GameClient.h"
#include "game/shell/SoundComponent.h"

namespace EasyBattleSystem {

namespace {

// The same value NavAgent writes to a cell a unit occupies.
constexpr int kBlocked = 1000;

std::string CellText(engine::Vector2Int cell) {
  return engine::Format("({0}, {1})", cell.x, cell.y);
}

}  // namespace

void HeroViewHarald::StartBattle() {
  // Cleared before the attempt, so a failing constructor leaves no skill instead of the one from
  // the last battle. RefreshRage then keeps returning false.
  CurrentSkill = nullptr;
  try {
    CurrentSkill = std::make_shared<JumpSlashSkill>(SkillId, Agent());
  } catch (const std::exception& error) {
    // Without its row the hero fights on as a plain unit.
    engine::Debug::LogException(error);
  }
  UnitView::StartBattle();
}

bool HeroViewHarald::RefreshRage() {
  const std::shared_ptr<UnitAgent>& agent = Agent();
  if (!agent || !agent->Data() || !CurrentSkill || !Nav()) return false;
  if (agent->Data()->Rage() < agent->Data()->MaxRage()) return false;
  if (CheckTargetInAtkRange()) {
    // Landing on its own cell makes JumpMove return at once, so the hero strikes where it stands.
    targetLandNode = Nav()->HexPos;
    engine::Debug::Log(InReachLog);
    return true;
  }
  if (IsTargetNull()) return false;
  const engine::Vector2Int targetCell = TargetAgent()->GridPos();
  HexPathNode* targetNode = Nav()->GetHexPathNode(targetCell);
  if (!targetNode) return false;
  // Starts at the hero's own distance, so only a strictly nearer cell qualifies. From distance 3 a
  // neighbour at 2 is taken, and a later one also at 2 does not replace it. If the hero's cell has
  // no node, all distances are the int maximum and no cell is chosen.
  int best = Nav()->GetGirdDistance(targetCell);
  const HexPathNode* land = nullptr;
  for (const HexPathNode* neighbour : targetNode->FindNeighbors()) {
    if (neighbour->walkLayer == kBlocked || neighbour->floorHeight != targetNode->floorHeight) continue;
    const int d = Nav()->GetGirdDistance(neighbour->position);
    if (d < best && d <= CurrentSkill->castingDistance) {
      land = neighbour;
      best = d;
    }
  }
  if (!land) return false;
  engine::Debug::Log(engine::Format(LandFoundLog, best, CellText(Nav()->HexPos), CellText(targetCell)));
  targetLandNode = land->position;
  return true;
}

void HeroViewHarald::OnAudioCallBack(std::string args) {
  if (!Active()) return;
  if (args == ChargeAudio) {
    // Shown before JumpMove so that the effect is placed at the take-off point.
    PlayPooledEffect(SpellEffect, GetTransform().Position(), GetTransform().Rotation());
    JumpMove();
  }
  if (SoundComponent* sound = GameClient::Sound().Get()) sound->PlayOneShotSound(args, 1.f);
}

void HeroViewHarald::JumpMove() {
  NavAgent* nav = Nav().get();
  if (!nav || targetLandNode == nav->HexPos) return;
  // The cell may have been taken since it was chosen: the cast goes on in place.
  const HexPathNode* node = HexGridManager::GetHexNode(targetLandNode);
  if (!node || node->walkLayer == kBlocked) return;
  // The cell is claimed before the movement starts, so other units find it blocked while the hero
  // is still in the air.
  nav->ChangeHexPos(targetLandNode);
  const engine::Vector3 goal = nav->GetGridPosition(targetLandNode);
  // Ends tweens already running on this transform, which would otherwise compete with the jump for
  // its position.
  engine::tween::KillByTarget(GetTransform(), false);
  engine::tween::Move(GetTransform(), goal, cdTime * 0.5f).LinkTo(*this);
}

void HeroViewHarald::SkillDeduct() {
  const std::shared_ptr<UnitAgent>& agent = Agent();
  // Reach is checked again at the moment of the blow, as the target may have moved since the cast
  // began.
  if (CurrentSkill && agent && CheckTargetInAtkRange()) {
    const int atkType = agent->BasicModel() ? agent->BasicModel()->AtkType : 0;
    TargetAgent()->HpDeduct(CurrentSkill->damage, agent->AgentID(), atkType);
  }
  // Falls back to the hero's own position when the template names no holder node.
  const engine::Vector3 origin = skillHolderNode ? skillHolderNode->Position() : GetTransform().Position();
  PlayPooledEffect(CastingEffect, origin + GetTransform().Up() * CastingEffectLift, GetTransform().Rotation());
}

void HeroViewHarald::Update() {
  if (!engine::Input::KeyDown(engine::KeyCode::A) || !Nav()) return;
  targetUnitPosition = Nav()->GetGridPosition(targetHex);
  SetLookAt(targetUnitPosition);
  if (UnitComponent* model = ModelComponent().Get()) model->PlayAnimation("Skill1", 1.f);
}

void HeroViewHarald::Describe(engine::TypeBuilder<HeroViewHarald>& t) {
  t.Base<UnitView>();
  t.Field("skillHolderNode", &HeroViewHarald::skillHolderNode);
  t.Field("targetHex", &HeroViewHarald::targetHex);
}

}  // namespace EasyBattleSystem
