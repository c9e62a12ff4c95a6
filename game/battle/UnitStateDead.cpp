/*
 * Takes a dead unit out of play and shows its death. OnEnter marks the agent dead, clears the view
 * and recycles the model, in that order, then adds effect and sound only if a battle is still
 * running. GenUnitDieEffect works from the agent this state holds, not from the recycled model.
 */
#include "game/battle/UnitStateDead.h"

#include <string>

#include "game/battle/BattleWorld.h"
#include "game/battle/EmType.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/PooledEffect.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitView.h"
#include "game/level/GameLevelModule.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"

namespace EasyBattleSystem {

namespace {

// Without a level or its module this is false, so the death stays silent and without effect.
bool InBattle() {
  const LevelComponent* level = GameClient::Level().Get();
  const GameLevelModule* module = level ? level->LevelModule() : nullptr;
  return module && module->IsInBattle();
}

}  // namespace

void UnitStateDead::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  // Read once on entry; both the effect and the sound choice below depend on it.
  emType = KindType();
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Dead);
  // Destroys this machine: its hooks have run when Clear returns; the state object lives on
  // until the end of the frame.
  Player->Clear();
  if (UnitComponent* model = Player->ModelComponent().Get()) model->Recycle();
  if (!InBattle()) return;
  GenUnitDieEffect();
  // The flag is false only for Camp; a hero gets no effect but still passes true here.
  MusicListener::PlayUnitDie(emType != static_cast<int>(EmType::Camp));
}

void UnitStateDead::GenUnitDieEffect() {
  if (!Agent) return;
  engine::Vector3 position = Agent->Position();
  std::string name;
  if (emType == static_cast<int>(EmType::Camp)) {
    name = BuildingEffect;
  } else if (emType == static_cast<int>(EmType::Soldier)) {
    const bool friendCamp = Agent->Data() && Agent->Data()->CampType() == EmCampType::Friend;
    name = friendCamp ? FriendSoldierEffect : EnemySoldierEffect;
    position += engine::Vector3::Up() * SoldierEffectLift;
  } else {
    return;
  }
  ParticleComponent* e = PlayPooledEffect(name, position, Agent->Rotation()).Get();
  if (!e) return;
  // Only a camp's effect is handed to the battle world, and only when the pool supplied one.
  if (emType == static_cast<int>(EmType::Camp) && Player->battleWorld) Player->battleWorld->SetCampDead(*e);
}

}  // namespace EasyBattleSystem
