/*
 * Polls four function keys in each frame and applies the preset of a pressed one.
 */
#include "game/presentation/camera/demo/FPSFixer.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace {
// Both settings are written together, so no preset keeps half of the one before.
void Apply(int vSyncCount, int frameRate) {
  engine::platform::Application::SetVSyncCount(vSyncCount);
  engine::platform::Application::SetTargetFrameRate(frameRate);
}
}  // namespace

void FPSFixer::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::KeyDown(KeyCode::F1)) Apply(0, -1);
  if (Input::KeyDown(KeyCode::F2)) Apply(1, 60);
  if (Input::KeyDown(KeyCode::F3)) Apply(2, 30);
  if (Input::KeyDown(KeyCode::F4)) Apply(0, 30);
}
