/*
 * Enters the lobby's component types in the registry, pairing each type with a string name and
 * with the function that tells the registry its base, fields and methods.
 */
#include "game/lobby/LobbyTypes.h"

#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/CardDialog.h"
#include "game/lobby/ParticleTargetMove.h"
#include "game/lobby/PlayStageTitle.h"
#include "game/lobby/StageTitle.h"
#include "game/lobby/UIMainDialog.h"

void RegisterLobbyTypes(engine::TypeRegistry& registry) {
  registry.Component<ParticleTargetMove>("ParticleTargetMove", &ParticleTargetMove::Describe);
  registry.Component<PlayStageTitle>("PlayStageTitle", &PlayStageTitle::Describe);
  registry.Component<StageTitle>("StageTitle", &StageTitle::Describe);
  registry.Component<BattleDrawCardItem>("BattleDrawCardItem", &BattleDrawCardItem::Describe);
  registry.Component<UIMainDialog>("UIMainDialog", &UIMainDialog::Describe);
  // CardDialog has no Describe of its own, so the lambda declares just its base.
  registry.Component<CardDialog>("CardDialog", [](auto& t) { t.template Base<Com::Qarn::Dialogs::Dialog<>>(); });
}
