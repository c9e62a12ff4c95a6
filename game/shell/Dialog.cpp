/*
 * Supplies the default hooks of a dialog and routes opening and closing to DialogUtil. By default
 * a dialog accepts the back key, may be closed, and is hidden or restored by switching its scene
 * object off or on. Close is the common way out, ending in the pipeline.
 */
#include "game/shell/Dialog.h"

#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "game/shell/DialogUtil.h"

namespace Com::Qarn::Dialogs {

engine::Event<Dialog<>&> Dialog<void>::onDialogClosed;

namespace {
const bool kResetHooked = engine::Lifecycle::OnReset([] { Dialog<>::onDialogClosed.Clear(); });
}  // namespace

Dialog<void>::Dialog() { (void)kResetHooked; }

void Dialog<void>::ShowWithContext(std::shared_ptr<DialogContext> context) {
  (void)context;
  Show();
}

void Dialog<void>::Show() {}

bool Dialog<void>::HandleBackEvent() { return true; }

bool Dialog<void>::Closable() { return true; }

void Dialog<void>::LoseFocus() {}

void Dialog<void>::RestoreFocus() {}

void Dialog<void>::OnHide() { GetSceneObject().SetActive(false); }

void Dialog<void>::OnRestore() { GetSceneObject().SetActive(true); }

void Dialog<void>::Open() { DialogUtil::OpenDialog(*this); }

void Dialog<void>::Close() {
  // Listeners run first, while the dialog is still stacked and not yet handed to the pipeline.
  onDialogClosed.Invoke(*this);
  DialogUtil::CloseDialog(*this);
}

void Dialog<void>::Init(const engine::Ref<engine::Camera>& camera) {
  engine::Ref<engine::ui::Canvas> canvas = GetComponent<engine::ui::Canvas>();
  // A camera already set in the template is kept.
  if (canvas && !canvas->worldCamera) canvas->worldCamera = camera;
}

// Close is virtual, so a typed dialog also runs its context's close action.
void Dialog<void>::OnReplace() { Close(); }

void Dialog<void>::Describe(engine::TypeBuilder<Dialog>& t) {
  t.Base<engine::Behaviour>();
  t.Field("showOption", &Dialog::showOption);
}

}  // namespace Com::Qarn::Dialogs
