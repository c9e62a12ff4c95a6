/*
 * The components that GameClient holds are initialised in one pass on entry, and the first update
 * moves on to ProcedureMain. Failures are logged and not remembered, so the hand-over happens even
 * when a component was missing or failed.
 */
#include "game/shell/ProcedurePreload.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "game/shell/BIComponent.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/GameStateKit.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/PublicTools.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UIRoot.h"
#include "game/storage/UserComponent.h"

namespace {

// The component's Initialization; a missing slot is logged.
template <class T>
void Initialize(const engine::Ref<T>& component, const char* slot) {
  // An unset slot is reported by name and skipped, which keeps the null reference from being used
  // below.
  if (!component) {
    engine::Debug::LogError(std::string("ProcedurePreload: GameClient.") + slot + " is not set; it is not initialised");
    return;
  }
  GameStateKit::Guarded([&component] { component->Initialization(); });
}

}  // namespace

void ProcedurePreload::OnEnter(engine::ProcedureFsm& procedureOwner) {
  engine::ProcedureBase::OnEnter(procedureOwner);
  // Keep this order when adding a component: a later one may rely on those before it, and User
  // comes first because it opens the profile.
  Initialize(GameClient::User(), "User");
  Initialize(GameClient::Level(), "Level");
  Initialize(GameClient::Event(), "Event");
  Initialize(GameClient::UIRoot(), "UIRoot");
  Initialize(GameClient::Sound(), "Sound");
  Initialize(GameClient::BI(), "BI");
  GameStateKit::Guarded([] { PublicTools::Instance().InitDebugUser(); });
}

void ProcedurePreload::OnUpdate(engine::ProcedureFsm& procedureOwner, float elapseSeconds, float realElapseSeconds) {
  engine::ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  // Changing state here rather than in OnEnter lets the whole setup pass end before ProcedureMain
  // is entered.
  ChangeState<ProcedureMain>(procedureOwner);
}
