#pragma once
// Installs the game's dialog pipeline: dialogs go under this object and render with the UI
// camera.

#include "engine/framework/FrameworkComponent.h"

class UIRoot : public engine::FrameworkComponent {
 public:
  // A UIDialogPipeLine over GameClient::Camera()'s UI camera and this object's transform becomes
  // the dialog framework's pipeline, replacing the one in place.
  virtual void Initialization();
};
