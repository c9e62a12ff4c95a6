/*
 * Enters the battle's dialog components in the type registry, each under a text name and with a
 * function that describes it.
 */
#include "game/battle/BattleDialogTypes.h"

#include "game/battle/UIBattleDialog.h"
#include "game/battle/UIContinue.h"
#include "game/battle/UIContinueParam.h"
#include "game/battle/UIQuitBattle.h"

void RegisterBattleDialogTypes(engine::TypeRegistry& registry) {
  registry.Component<UIBattleDialog>("UIBattleDialog", &UIBattleDialog::Describe);
  registry.Component<UIQuitBattle>("UIQuitBattle", &UIQuitBattle::Describe);
  // The lambda describes this template instance by naming its base, Dialog<>, and nothing more.
  registry.Component<Com::Qarn::Dialogs::Dialog<UIContinueParam>>(
      "Dialog<UIContinueParam>", [](auto& t) { t.template Base<Com::Qarn::Dialogs::Dialog<>>(); });
  registry.Component<UIContinue>("UIContinue", &UIContinue::Describe);
}
