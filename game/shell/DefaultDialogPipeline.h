#pragma once
// The dialog library's own pipeline: templates from the built-in resources under "Dialog/",
// rendered by the UI camera, destroyed on close.

#include <functional>
#include <typeinfo>

#include "game/shell/IDialogPipeline.h"

namespace Com::Qarn::Dialogs {

class DefaultDialogPipeline : public IDialogPipeline {
 public:
  // Gives the camera that renders dialogs; may be empty.
  std::function<engine::Ref<engine::Camera>()> GetUICameraFunc;

  // GetUICameraFunc's camera when set, else the first camera on the layer "UI".
  engine::Ref<engine::Camera> GetRenderCamera() override;
  // A new instance of the built-in resource "Dialog/" + the class name.
  engine::Ref<Dialog<void>> LoadDialog(const std::type_info& dialogType) override;
  // Shows the dialog's IDialogOpenWidget, if it has one.
  void OpenDialog(Dialog<void>& dialog) override;
  // Destroys the dialog's scene object.
  void CloseDialog(Dialog<void>& dialog) override;
};

}  // namespace Com::Qarn::Dialogs
