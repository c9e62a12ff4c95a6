#pragma once
// Bases of every dialog. `Dialog<>` is the untyped base component carried by a dialog template's
// root; `Dialog<T>` adds the typed context record T (a DialogContext) it was shown with. The
// virtual operations are the hooks the game's dialogs override.

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors
#include "game/shell/DialogContext.h"
#include "game/shell/DialogShowOption.h"

namespace Com::Qarn::Dialogs {

template <class T = void>
class Dialog;

template <>
class Dialog<void> : public engine::Behaviour {
 public:
  Dialog();

  // The option the dialog was shown with; set before it is stacked.
  DialogShowOption showOption = DialogShowOption::kStack;

  // Raised at the start of every Close with the closing dialog.
  static engine::Event<Dialog&> onDialogClosed;

  // Calls Show().
  virtual void ShowWithContext(std::shared_ptr<DialogContext> context);
  // Fills the dialog; the base does nothing.
  virtual void Show();
  virtual bool HandleBackEvent();
  virtual bool Closable();
  virtual void LoseFocus();
  virtual void RestoreFocus();
  // Deactivates the dialog's scene object.
  virtual void OnHide();
  // Activates the dialog's scene object.
  virtual void OnRestore();
  // Asks the current pipeline to open this dialog.
  virtual void Open();
  // Raises onDialogClosed, then takes the dialog off the stack and hands it to the pipeline.
  virtual void Close();

  // Gives the dialog's canvas the camera when it has a canvas without a camera.
  void Init(const engine::Ref<engine::Camera>& camera);
  void OnReplace();

  static void Describe(engine::TypeBuilder<Dialog>& t);
};

template <class T>
class Dialog : public Dialog<void> {
  static_assert(std::is_base_of_v<DialogContext, T>, "a dialog's context derives from DialogContext");

 public:
  // The context it was shown with; none when it was shown with another kind or none.
  std::shared_ptr<T> dialogContext;

  void ShowWithContext(std::shared_ptr<DialogContext> context) override {
    dialogContext = std::dynamic_pointer_cast<T>(context);
    Dialog<void>::ShowWithContext(std::move(context));
  }

  // The base close, then the context's close action (once per call).
  void Close() override {
    const std::shared_ptr<T> context = dialogContext;
    Dialog<void>::Close();
    if (context && context->onCloseAction) {
      const auto action = context->onCloseAction;
      action();
    }
  }
};

}  // namespace Com::Qarn::Dialogs
