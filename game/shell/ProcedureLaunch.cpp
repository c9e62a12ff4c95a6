/*
 * The platform services are initialised in OnInit, before this procedure's first update; OnUpdate
 * then polls two GameClient flags and moves on to the preload step.
 */
#include "game/shell/ProcedureLaunch.h"

#include "game/shell/GameClient.h"
#include "game/shell/GameStateKit.h"
#include "game/shell/PlatformAPI.h"
#include "game/shell/ProcedurePreload.h"

void ProcedureLaunch::OnInit(engine::ProcedureFsm& procedureOwner) {
  engine::ProcedureBase::OnInit(procedureOwner);
  GameStateKit::Guarded([] { AppSdk::PlatformAPI::PlatformAPI::API()->Initialize(); });
}

void ProcedureLaunch::OnEnter(engine::ProcedureFsm& procedureOwner) { engine::ProcedureBase::OnEnter(procedureOwner); }

void ProcedureLaunch::OnUpdate(engine::ProcedureFsm& procedureOwner, float elapseSeconds, float realElapseSeconds) {
  engine::ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  // Polling both flags lets them be set in either order, and there is no timeout.
  if (GameClient::isInitializedDone && GameClient::isBattleLauncherDone) ChangeState<ProcedurePreload>(procedureOwner);
}
