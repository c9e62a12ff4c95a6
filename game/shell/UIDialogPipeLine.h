#pragma once
// The game's dialog pipeline: templates from the asset bundles by class name, parented under the
// UI root and rendered by the UI camera; loading, opening and closing are published on the bus.

#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/shell/IDialogPipeline.h"

class UIDialogPipeLine : public Com::Qarn::Dialogs::IDialogPipeline {
 public:
  UIDialogPipeLine(engine::Ref<engine::Camera> camera, engine::Ref<engine::Transform> root)
      : uiCamera(std::move(camera)), uiRoot(std::move(root)) {}

  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Transform> uiRoot;

  engine::Ref<engine::Camera> GetRenderCamera() override { return uiCamera; }
  // AssetUtils::XLoadUDialog(class name); OnUIDialogLoadedEvent with the class name; a loaded
  // dialog goes under uiRoot keeping its local placement.
  engine::Ref<Com::Qarn::Dialogs::Dialog<void>> LoadDialog(const std::type_info& dialogType) override;
  // OnUIDialogOpenEvent with the instance's name.
  void OpenDialog(Com::Qarn::Dialogs::Dialog<void>& dialog) override;
  // Destroys the dialog's object and publishes OnUIDialogCloseEvent with its name; nothing for a
  // destroyed one.
  void CloseDialog(Com::Qarn::Dialogs::Dialog<void>& dialog) override;
};
