// The parts of the lobby's main dialog that follow the board's drag handling: the lineup button
// ending any gesture and the merge preview over an equal unit.
#include "engine/scene/SceneObject.h"
#include "game/barracks/DragManager.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/barracks/UnitNextLevelInfo.h"
#include "game/battle/BattleBus.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitView.h"
#include "game/lobby/UIMainDialog.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/events/AfterMergeUnitInfoEvent.h"
#include "game/shell/events/UIEventLobbyClickLineup.h"

namespace {

using UIGeneralModule::Util::UIUtil;

// Gives null both for a view without an agent and for an agent without data, so callers need a
// single check.
const EasyBattleSystem::Data::UnitData* DataOf(const EasyBattleSystem::UnitView& view) {
  const std::shared_ptr<EasyBattleSystem::UnitAgent>& agent = view.Agent();
  return agent ? agent->Data().get() : nullptr;
}

}  // namespace

void UIMainDialog::OnClickLineupEditBtn() {
  if (isClickStartBattle) return;
  DisableBtn(false);
  // The gesture is ended before the event and the editor, so neither meets a unit that is still
  // being dragged.
  DragManager::Clean();
  EasyBattleSystem::detail::Publish(UIEventLobbyClickLineup());
  Com::Qarn::Dialogs::DialogUtil::ShowDialog<UILineupEditDialog>(Com::Qarn::Dialogs::DialogShowOption::kStack);
}

// Shows the preview only over a living unit equal to the dragged one. A null or dead unit, or a
// different one, falls through to the last line and hides it.
void UIMainDialog::AfterMergeUnitInfo(const AfterMergeUnitInfoEvent& e) {
  const EasyBattleSystem::UnitView* over = e.unitView && e.unitView->IsAlive() ? e.unitView : nullptr;
  if (over) {
    const EasyBattleSystem::UnitView* dragged = DragManager::CurrentDrayUnitView().Get();
    // With no unit in hand there is nothing to compare, and the preview is left as it is.
    if (!dragged) return;
    const EasyBattleSystem::Data::UnitData* overData = DataOf(*over);
    if (overData && DragManager::UnitIsSame(DataOf(*dragged), overData)) {
      const auto* plane = dynamic_cast<const engine::ui::RectTransform*>(&GetTransform());
      const engine::Vector2 point = DragManager::WorldPointToScreenPoint(plane, over->GetTransform().Position());
      const int kind = overData->BaseID();
      // A merge raises the level by one and keeps the kind: two level 2 units preview level 3.
      const int next = overData->Lv() + 1;
      // The instance made on first use is kept and only refreshed and moved afterwards; Init is
      // called once, on the new instance.
      if (UnitNextLevelInfo* preview = unitNextLevelInfo.Get()) {
        preview->Refresh(kind, next);
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&preview->GetTransform()))
          rect->SetAnchoredPosition(point);
      } else if (const engine::SceneObject* original = unitNextLevelInfoObj.Get()) {
        engine::Ref<engine::SceneObject> made = InstantiationCardObj(*original, GetTransform());
        if (made) {
          made->GetTransform().SetParent(GetTransform(), false);
          made->GetTransform().SetLocalScale(engine::Vector3::One());
          if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&made->GetTransform()))
            rect->SetAnchoredPosition(point);
          // Stored in the dialog so that the next event takes the Refresh branch instead of making
          // a second preview.
          unitNextLevelInfo = made->GetComponent<UnitNextLevelInfo>();
          if (UnitNextLevelInfo* madePreview = unitNextLevelInfo.Get()) madePreview->Init(kind, next);
        }
      }
      UIUtil::SetUiActive(unitNextLevelInfo, true);
      return;
    }
  }
  UIUtil::SetUiActive(unitNextLevelInfo, false);
}
