#pragma once
// The last procedure: makes GamePlay when the procedures are built; on entry sets up the
// barracks, the map grid, the conditions and the audio manager, then starts "GameMainFsm". The
// game stays in it for the rest of the run.

#include "engine/framework/ProcedureBase.h"

class ProcedureMain : public engine::ProcedureBase {
 protected:
  void OnInit(engine::ProcedureFsm& procedureOwner) override;
  // In order: BarracksManager, MapGridManager and ConditionManager Initialization,
  // MusicMannager::Init(), GamePlay::OnStart(). A failing step is logged and the rest still run.
  void OnEnter(engine::ProcedureFsm& procedureOwner) override;
};
