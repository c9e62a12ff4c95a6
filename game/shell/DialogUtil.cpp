/*
 * Keeps the stack of shown dialogs, whose last entry is the top, and moves focus and visibility as
 * it changes. Load obtains an instance from the pipeline; Present prepares it, stacks it unless it
 * ignores the queue, and then shows it. Closing takes the dialog off, restores the one below and
 * lets the pipeline dispose of it. Stacked dialogs hang under one container object per scene name.
 * Hooks and event handlers may close or destroy dialogs in the middle of a step, hence the
 * repeated liveness tests after such calls.
 */
#include "game/shell/DialogUtil.h"

#include <algorithm>
#include <utility>

#include "baselib/kits/ScreenKit.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasScaler.h"
#include "game/shell/DefaultDialogPipeline.h"
#include "game/shell/Service.h"

namespace Com::Qarn::Dialogs {

std::vector<engine::Ref<Dialog<>>> DialogUtil::dialogQueue;
std::map<std::string, engine::Ref<engine::SceneObject>> DialogUtil::containers;
std::shared_ptr<IDialogPipeline> DialogUtil::pipeline = std::make_shared<DefaultDialogPipeline>();
std::string DialogUtil::activeScene;
engine::Event<Dialog<>&, bool> DialogUtil::OnEventDialogStackOperation;

namespace {

// Each test engine starts with an empty stack and the default pipeline.
const bool kResetHooked = (engine::Lifecycle::OnReset([] {
                             DialogUtil::dialogQueue.clear();
                             DialogUtil::containers.clear();
                             DialogUtil::pipeline = std::make_shared<DefaultDialogPipeline>();
                             DialogUtil::activeScene.clear();
                             DialogUtil::OnEventDialogStackOperation.Clear();
                           }),
                           true);

// Destruction can be pending while the Ref still points to the object, so both are tested.
bool Live(const engine::Ref<Dialog<>>& dialog) { return dialog && !dialog->IsDestroyPending(); }

}  // namespace

std::string DialogUtil::ClassName(const std::type_info& type) { return service_detail::TypeName(type); }

float DialogUtil::ScreenMatch() {
  using Com::Qarn::AppBase::ScreenKit;
  return ScreenKit::CalcScreenMatchType() == ScreenKit::ScreenMatchType::Height ? 1.0f : 0.0f;
}

engine::Ref<Dialog<>> DialogUtil::Load(const std::type_info& type) {
  (void)kResetHooked;
  // Startup accepts a null pipeline; that case ends in the same error as a dialog that was not
  // found.
  engine::Ref<Dialog<>> dialog = pipeline ? pipeline->LoadDialog(type) : engine::Ref<Dialog<>>();
  if (!Live(dialog)) {
    const std::string name = ClassName(type);
    engine::Debug::LogError(engine::Format("no find dialog => {0}", name));
    engine::Debug::LogError(engine::Format("app log -> no find dialog => {0}", name));
    return {};
  }
  return dialog;
}

// Logs the type that was asked for, which need not be the dialog's own, and destroys the instance
// so that it does not linger unstacked.
void DialogUtil::Refuse(const std::type_info& type, Dialog<>& dialog) {
  engine::Debug::LogError(engine::Format("app log -> no find dialog => {0}", ClassName(type)));
  engine::Destroy(dialog.GetSceneObject());
}

void DialogUtil::Present(Dialog<>& dialog, std::shared_ptr<DialogContext> context, DialogShowOption option) {
  if (engine::Ref<engine::ui::CanvasScaler> scaler = dialog.GetComponent<engine::ui::CanvasScaler>()) {
    scaler->match = ScreenMatch();
  }
  dialog.Init(pipeline ? pipeline->GetRenderCamera() : engine::Ref<engine::Camera>());
  // Has to be set before Stack, which reads it to decide what happens to the old top.
  dialog.showOption = option;
  if (option != DialogShowOption::ignoreQueue) Stack(dialog);
  // Stacking runs hooks and handlers that can destroy the dialog, so it is shown only if it
  // survived.
  if (dialog.IsAlive()) dialog.ShowWithContext(std::move(context));
}

void DialogUtil::Stack(Dialog<>& dialog) {
  if (!dialog.IsAlive()) return;
  // Taken before any hook runs: a plain reference cannot tell that its object has gone, while this
  // Ref can be tested afterwards.
  const engine::Ref<Dialog<>> added(&dialog);
  const engine::Ref<Dialog<>> top = dialogQueue.empty() ? engine::Ref<Dialog<>>() : dialogQueue.back();
  if (Live(top) && top->showOption != DialogShowOption::ignoreQueue) {
    top->LoseFocus();
    switch (dialog.showOption) {
      case DialogShowOption::kStack: top->OnHide(); break;
      // Close also takes the old top off the stack and restores the one below. With A and B
      // stacked, replacing by C closes B, brings A back and leaves A, C.
      case DialogShowOption::kReplaceCurrent: top->Close(); break;
      case DialogShowOption::kToast:
      case DialogShowOption::ignoreQueue: break;
    }
  }
  if (!added) return;
  Append(dialog);
  dialog.RestoreFocus();
  OnEventDialogStackOperation.Invoke(dialog, true);
}

// Puts the dialog on top exactly once and drops the empty entries met on the way. The walk runs
// downwards, so an erase does not shift the indices still to visit. With A, an empty entry and B
// stacked, appending A leaves B, A.
void DialogUtil::Append(Dialog<>& dialog) {
  bool found = false;
  for (std::size_t i = dialogQueue.size(); i-- > 0;) {
    const engine::Ref<Dialog<>>& entry = dialogQueue[i];
    if (entry.Get() == &dialog) {
      dialogQueue.erase(dialogQueue.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
      break;
    }
    if (!entry) dialogQueue.erase(dialogQueue.begin() + static_cast<std::ptrdiff_t>(i));
  }
  dialogQueue.emplace_back(&dialog);
  // A dialog that was already stacked is just made active again; Open, which reaches the pipeline,
  // is for new ones.
  if (found) {
    dialog.OnRestore();
  } else {
    dialog.Open();
  }
  // Either hook may have destroyed the dialog, and its transform must not be touched then.
  if (!dialog.IsAlive()) return;
  if (engine::Ref<engine::SceneObject> container = Container(activeScene)) {
    dialog.GetTransform().SetParent(engine::Ref<engine::Transform>(&container->GetTransform()), true);
  }
}

engine::Ref<engine::SceneObject> DialogUtil::Container(const std::string& sceneName) {
  auto it = containers.find(sceneName);
  // A container about to be destroyed counts as missing; its map entry is replaced below.
  if (it != containers.end() && it->second && !it->second->IsDestroyPending()) return it->second;
  engine::Ref<engine::SceneObject> container = engine::SceneObject::Create("DialogContainer(" + sceneName + ")");
  if (!container) return {};
  // The container outlives scene changes, so it stays until DestroyContainers removes it.
  engine::Scenes::KeepAcrossSceneLoads(*container);
  containers[sceneName] = container;
  return container;
}

void DialogUtil::RestoreTop() {
  if (dialogQueue.empty()) return;
  const engine::Ref<Dialog<>> top = dialogQueue.back();
  if (!Live(top)) return;
  top->OnRestore();
  // OnRestore is an overridable hook and may have destroyed the dialog.
  if (top) top->RestoreFocus();
}

namespace {

// Compares the exact dynamic type: a dialog derived from the requested class does not match.
bool IsOfType(const Dialog<>& dialog, const std::type_info& type) { return typeid(dialog) == type; }

}  // namespace

bool DialogUtil::IsDialogShowing(const std::type_info& type) {
  return std::any_of(dialogQueue.begin(), dialogQueue.end(),
                     [&type](const engine::Ref<Dialog<>>& d) { return Live(d) && IsOfType(*d.Get(), type); });
}

// True for any live entry on the stack, including one hidden beneath another dialog. Dialogs shown
// with ignoreQueue are not counted.
bool DialogUtil::HasVisibleDialog() { return std::any_of(dialogQueue.begin(), dialogQueue.end(), Live); }

// The entry is returned unfiltered, so the caller may get an empty Ref or a dialog whose
// destruction is pending.
engine::Ref<Dialog<>> DialogUtil::GetTopMostDialog() {
  return dialogQueue.empty() ? engine::Ref<Dialog<>>() : dialogQueue.back();
}

void DialogUtil::OpenDialog(Dialog<>& dialog) {
  if (pipeline) pipeline->OpenDialog(dialog);
}

// The order matters: the dialog leaves the stack first so that RestoreTop finds the one below, and
// handlers hear of it before the pipeline disposes of it. For a dialog that was not stacked the
// erase is skipped, and the rest runs all the same.
void DialogUtil::CloseDialog(Dialog<>& dialog) {
  const auto at = std::find_if(dialogQueue.begin(), dialogQueue.end(),
                               [&dialog](const engine::Ref<Dialog<>>& d) { return d.Get() == &dialog; });
  if (at != dialogQueue.end()) dialogQueue.erase(at);
  RestoreTop();
  OnEventDialogStackOperation.Invoke(dialog, false);
  if (pipeline) pipeline->CloseDialog(dialog);
}

void DialogUtil::CloseNearestTop(const std::type_info& type) {
  for (std::size_t i = dialogQueue.size(); i-- > 0;) {
    // Copied rather than referenced, because Close erases the entry from the vector while it is in
    // use.
    const engine::Ref<Dialog<>> entry = dialogQueue[i];
    if (Live(entry) && IsOfType(*entry.Get(), type)) {
      entry->Close();
      return;
    }
  }
}

void DialogUtil::CloseAll() {
  // Each Close changes dialogQueue, so the loop walks a copy, from the top down. Liveness is
  // tested per entry since closing one dialog may take others with it.
  const std::vector<engine::Ref<Dialog<>>> snapshot = dialogQueue;
  for (std::size_t i = snapshot.size(); i-- > 0;) {
    if (Live(snapshot[i])) snapshot[i]->Close();
  }
  DestroyContainers();
}

// Empties the stack without calling Close, so no close events or context actions are run from
// here.
void DialogUtil::Destroy() {
  dialogQueue.clear();
  DestroyContainers();
  activeScene.clear();
}

void DialogUtil::DestroyContainers() {
  // The map is emptied before anything is destroyed, so a container created meanwhile goes into
  // the fresh map and does not disturb the loop.
  const auto taken = std::exchange(containers, {});
  for (const auto& [name, container] : taken) {
    if (container) engine::Destroy(*container);
  }
}

void DialogUtil::OnInitialize() { dialogQueue.clear(); }

void DialogUtil::Startup(std::shared_ptr<IDialogPipeline> dialogPipeline) { pipeline = std::move(dialogPipeline); }

// Affects dialogs stacked from now on; those already stacked stay under the container they were
// given.
void DialogUtil::SetActiveScene(std::string sceneName) { activeScene = std::move(sceneName); }

void DialogUtil::HidePrevious() {
  // Looked up directly, as Container() would create an object just to hide it. The stack itself is
  // unchanged.
  auto it = containers.find(activeScene);
  if (it != containers.end() && it->second) it->second->SetActive(false);
}

void DialogUtil::ShowPreviousDialog() {
  auto it = containers.find(activeScene);
  if (it != containers.end() && it->second) it->second->SetActive(true);
  // Runs even when the scene has no container, so the top dialog regains its focus either way.
  RestoreTop();
}

bool DialogUtil::ProcessEscapeRequest() {
  if (dialogQueue.empty()) return false;
  const engine::Ref<Dialog<>> top = dialogQueue.back();
  // HandleBackEvent and Closable can both veto, and the last test covers a dialog destroyed by
  // either. The request counts as handled whenever the stack is not empty, even if the top stays
  // open.
  if (Live(top) && top->HandleBackEvent() && top->Closable() && Live(top)) top->Close();
  return true;
}

void DialogUtil::RegisterEventDialogStackOperation(StackHandler handler) {
  OnEventDialogStackOperation.Add(std::move(handler));
}

void DialogUtil::UnregisterEventDialogStackOperation(const StackHandler& handler) {
  OnEventDialogStackOperation.Remove(handler);
}

}  // namespace Com::Qarn::Dialogs
