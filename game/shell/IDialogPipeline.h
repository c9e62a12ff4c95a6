#pragma once
// Where dialog templates come from, which camera renders dialogs, and what opening and closing
// mean for their scene objects.

#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"

namespace Com::Qarn::Dialogs {

template <class T>
class Dialog;

class IDialogPipeline {
 public:
  virtual ~IDialogPipeline() = default;

  virtual engine::Ref<engine::Camera> GetRenderCamera() = 0;
  // A new dialog instance of that class, or none.
  virtual engine::Ref<Dialog<void>> LoadDialog(const std::type_info& dialogType) = 0;
  virtual void OpenDialog(Dialog<void>& dialog) = 0;
  virtual void CloseDialog(Dialog<void>& dialog) = 0;
};

}  // namespace Com::Qarn::Dialogs
