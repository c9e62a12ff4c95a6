#pragma once
// The one-update step of the start-up that opens the profile and sets up the game's components
// in a fixed order, then hands over to ProcedureMain.

#include "engine/framework/ProcedureBase.h"

class ProcedurePreload : public engine::ProcedureBase {
 protected:
  // In order: User, Level, Event, UIRoot, Sound and BI Initialization, then
  // PublicTools::InitDebugUser(). A missing component or a failing step is logged and the rest
  // still run.
  void OnEnter(engine::ProcedureFsm& procedureOwner) override;
  // To ProcedureMain at once.
  void OnUpdate(engine::ProcedureFsm& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
};
