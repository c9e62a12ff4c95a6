/*
 * Loads, shows and destroys dialogs for DialogUtil, which calls these methods through the pipeline
 * interface. LoadDialog yields an empty Ref on each failure, and the caller reports it. No dialog
 * is remembered here; the stack belongs to DialogUtil.
 */
#include "game/shell/DefaultDialogPipeline.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/NoEngine.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/Dialog.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/IDialogOpenWidget.h"

namespace Com::Qarn::Dialogs {

engine::Ref<engine::Camera> DefaultDialogPipeline::GetRenderCamera() {
  // A set function has the last word: if it returns no camera, the layer search is not tried.
  if (GetUICameraFunc) return GetUICameraFunc();
  const int uiLayer = engine::Layers::FromName("UI");
  for (const engine::Ref<engine::Camera>& camera : engine::Camera::All()) {
    if (camera && camera->GetSceneObject().Layer() == uiLayer) return camera;
  }
  return {};
}

engine::Ref<Dialog<void>> DefaultDialogPipeline::LoadDialog(const std::type_info& dialogType) {
  // The prefab's name has to match the class name, so renaming a dialog class means renaming its
  // resource.
  const std::string path = "Dialog/" + DialogUtil::ClassName(dialogType);
  engine::BuiltinResources* resources = engine::BuiltinResources::Current();
  if (!resources) {
    engine::RefuseWithoutEngine("resources", "DefaultDialogPipeline::LoadDialog(\"" + path + "\")",
                                "no dialog is opened");
    return {};
  }
  engine::Ref<engine::Prefab> prefab = resources->Load<engine::Prefab>(path);
  if (!prefab) return {};
  engine::Ref<engine::SceneObject> instance = engine::Instantiate(*prefab);
  if (!instance) return {};
  engine::Ref<Dialog<void>> dialog = instance->GetComponent<Dialog<void>>();
  // An instance without a Dialog component would otherwise stay in the scene with no owner to
  // close it.
  if (!dialog) engine::Destroy(*instance);
  return dialog;
}

void DefaultDialogPipeline::OpenDialog(Dialog<void>& dialog) {
  if (engine::Ref<IDialogOpenWidget> widget = dialog.GetComponent<IDialogOpenWidget>()) widget->Show();
}

void DefaultDialogPipeline::CloseDialog(Dialog<void>& dialog) {
  // DialogUtil::CloseDialog runs hooks and handlers before this call, and they may already have
  // destroyed the dialog.
  if (dialog.IsAlive()) engine::Destroy(dialog.GetSceneObject());
}

}  // namespace Com::Qarn::Dialogs
