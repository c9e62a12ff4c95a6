/*
 * The managers are set up one after another on entry, and the game's own state machine is started
 * last, so its first state finds them already initialised unless a step failed. Each step has its
 * own guard.
 */
#include "game/shell/ProcedureMain.h"

#include "engine/log/Debug.h"
#include "game/barracks/BarracksManager.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameStateKit.h"
#include "game/tasks/ConditionManager.h"

void ProcedureMain::OnInit(engine::ProcedureFsm& procedureOwner) {
  engine::ProcedureBase::OnInit(procedureOwner);
  // Called for its side effect: the first Instance() makes GamePlay, well before OnStart is called
  // on it.
  GamePlay::Instance();
}

void ProcedureMain::OnEnter(engine::ProcedureFsm& procedureOwner) {
  engine::ProcedureBase::OnEnter(procedureOwner);
  GameStateKit::Guarded([] { BarracksManager::Instance().Initialization(); });
  GameStateKit::Guarded([] { MapGridManager::Instance().Initialization(); });
  GameStateKit::Guarded([] { Functions::Condition::ConditionManager::Instance().Initialization(); });
  GameStateKit::Guarded([] {
    if (engine::Ref<MusicMannager> music = MusicMannager::Instance()) {
      music->Init();
    } else {
      engine::Debug::LogError("ProcedureMain: no MusicMannager in the scene; the audio nodes are not made");
    }
  });
  GameStateKit::Guarded([] { GamePlay::Instance().OnStart(); });
}
