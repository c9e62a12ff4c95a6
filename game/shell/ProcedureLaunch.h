#pragma once
// The entrance of the start-up: binds the platform bridge when the procedures are built and
// waits until the client's components are fetched and the asset-system loader is activated.

#include "engine/framework/ProcedureBase.h"

class ProcedureLaunch : public engine::ProcedureBase {
 protected:
  void OnInit(engine::ProcedureFsm& procedureOwner) override;
  void OnEnter(engine::ProcedureFsm& procedureOwner) override;
  // To ProcedurePreload in the first update that finds GameClient::isInitializedDone and
  // GameClient::isBattleLauncherDone both set.
  void OnUpdate(engine::ProcedureFsm& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
};
