/*
 * Builds the dialog pipeline from the client's camera component and this object's transform. The
 * camera must be set before Initialization runs; otherwise it throws and the pipeline in place
 * stays.
 */
#include "game/shell/UIRoot.h"

#include <memory>

#include "engine/core/MissingObjectError.h"
#include "engine/scene/Transform.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/GameClient.h"
#include "game/shell/UIDialogPipeLine.h"

void UIRoot::Initialization() {
  engine::Ref<CameraComponent> camera = GameClient::Camera();
  if (!camera) throw engine::MissingObjectError("GameClient.Camera is not set");
  Com::Qarn::Dialogs::DialogUtil::pipeline =
      std::make_shared<UIDialogPipeLine>(camera->UICamara(), engine::MakeRef(GetTransform()));
}
