#pragma once
// The dialog stack: loads a dialog of a class through the pipeline, fits its canvas to the
// screen, stacks it by its show option and shows it with a context; a dialog leaves the stack
// when it closes. The last entry of dialogQueue is the top. Stacked dialogs live under a
// container object per scene name, kept across scene loads.

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/Dialog.h"
#include "game/shell/DialogContext.h"
#include "game/shell/DialogShowOption.h"
#include "game/shell/IDialogPipeline.h"

namespace Com::Qarn::Dialogs {

class DialogUtil {
 public:
  using StackHandler = engine::Delegate<void(Dialog<>&, bool)>;

  DialogUtil() = delete;

  // Loads, stacks and shows a dialog of class T; none (logged) when the pipeline has none or
  // gives a dialog of another class (that one is destroyed; the stack stays as it was).
  template <class T>
  static engine::Ref<T> ShowDialog(std::shared_ptr<DialogContext> context, DialogShowOption option) {
    engine::Ref<Dialog<>> dialog = Load(typeid(T));
    if (!dialog) return {};
    engine::Ref<T> typed = dialog.template As<T>();
    if (!typed) {
      Refuse(typeid(T), *dialog);
      return {};
    }
    Present(*dialog, std::move(context), option);
    return typed;
  }
  template <class T>
  static engine::Ref<T> ShowDialog(DialogShowOption option) {
    return ShowDialog<T>(nullptr, option);
  }

  // Closes the dialog nearest the top whose class is exactly T.
  template <class T>
  static void CloseDialog() {
    CloseNearestTop(typeid(T));
  }
  // Whether a live stack entry's class is exactly `type`.
  static bool IsDialogShowing(const std::type_info& type);
  template <class T>
  static bool IsDialogShowing() {
    return IsDialogShowing(typeid(T));
  }
  // Whether the stack holds a live dialog.
  static bool HasVisibleDialog();
  static engine::Ref<Dialog<>> GetTopMostDialog();

  static void OpenDialog(Dialog<>& dialog);
  // Takes the dialog off the stack, restores the new top, tells the listeners and hands the
  // dialog to the pipeline.
  static void CloseDialog(Dialog<>& dialog);
  // Closes every live entry from the top down, then destroys the containers.
  static void CloseAll();
  // Empties the stack without closing anything, destroys the containers, resets activeScene.
  static void Destroy();
  static void OnInitialize();
  static void Startup(std::shared_ptr<IDialogPipeline> dialogPipeline);
  static void SetActiveScene(std::string sceneName);
  static void HidePrevious();
  static void ShowPreviousDialog();
  // Closes the top when it lets itself be closed; false when the stack is empty.
  static bool ProcessEscapeRequest();
  static void RegisterEventDialogStackOperation(StackHandler handler);
  static void UnregisterEventDialogStackOperation(const StackHandler& handler);

  // The canvas scaler match for the current screen: 1 (height) for screens wider than the
  // design, else 0 (width).
  static float ScreenMatch();
  // The class name a dialog type is known by (its template address).
  static std::string ClassName(const std::type_info& type);

  static std::vector<engine::Ref<Dialog<>>> dialogQueue;
  static std::map<std::string, engine::Ref<engine::SceneObject>> containers;
  // A DefaultDialogPipeline until replaced.
  static std::shared_ptr<IDialogPipeline> pipeline;
  static std::string activeScene;
  // (dialog, true) when a dialog was put on the stack, (dialog, false) when taken off.
  static engine::Event<Dialog<>&, bool> OnEventDialogStackOperation;

 private:
  static engine::Ref<Dialog<>> Load(const std::type_info& type);
  static void Refuse(const std::type_info& type, Dialog<>& dialog);
  static void Present(Dialog<>& dialog, std::shared_ptr<DialogContext> context, DialogShowOption option);
  static void Stack(Dialog<>& dialog);
  static void Append(Dialog<>& dialog);
  static void RestoreTop();
  static void CloseNearestTop(const std::type_info& type);
  static engine::Ref<engine::SceneObject> Container(const std::string& sceneName);
  static void DestroyContainers();
};

}  // namespace Com::Qarn::Dialogs
