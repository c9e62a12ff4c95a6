/*
 * Loads, opens and closes dialogs for the dialog framework and announces each step on the event
 * bus. A type becomes a class name, which selects the template and labels the loaded message; the
 * open and close messages use the scene object's name instead. Opening only announces the dialog,
 * and both opening and closing ignore one that is no longer alive.
 */
#include "game/shell/UIDialogPipeLine.h"

#include <string>

#include "game/shell/AssetUtils.h"
#include "game/shell/Dialog.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/events/OnUIDialogCloseEvent.h"
#include "game/shell/events/OnUIDialogLoadedEvent.h"
#include "game/shell/events/OnUIDialogOpenEvent.h"

namespace {

// The bus exists from the preload on; earlier messages go nowhere.
template <class M>
void PublishOnBus(const M& message) {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  if (!holder || !holder->MyEventBus) return;
  holder->MyEventBus->Publish(message);
}

}  // namespace

engine::Ref<Com::Qarn::Dialogs::Dialog<void>> UIDialogPipeLine::LoadDialog(const std::type_info& dialogType) {
  const std::string name = Com::Qarn::Dialogs::DialogUtil::ClassName(dialogType);
  engine::Ref<Com::Qarn::Dialogs::Dialog<void>> dialog = AssetUtils::XLoadUDialog(name);
  PublishOnBus(OnUIDialogLoadedEvent(name));
  if (dialog && uiRoot) dialog->GetTransform().SetParent(uiRoot, false);
  return dialog;
}

void UIDialogPipeLine::OpenDialog(Com::Qarn::Dialogs::Dialog<void>& dialog) {
  if (!dialog.IsAlive()) return;
  PublishOnBus(OnUIDialogOpenEvent(dialog.GetSceneObject().Name()));
}

void UIDialogPipeLine::CloseDialog(Com::Qarn::Dialogs::Dialog<void>& dialog) {
  if (!dialog.IsAlive()) return;
  // Copied before Destroy, because the close message is sent afterwards and must not read from the
  // destroyed object.
  const std::string name = dialog.GetSceneObject().Name();
  engine::Destroy(dialog.GetSceneObject());
  PublishOnBus(OnUIDialogCloseEvent(name));
}
