/*
 * Forwards each query to the input system that is current at the moment of the call, and answers
 * with a neutral value (no touches, false or zero) when there is none. Nothing is cached here, so
 * the answers change as soon as that system is updated or replaced.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const input::InputSystem* System() {
  return input::InputSystem::Current();
}

// Touches returns a reference, so the empty answer needs storage that outlives the call.
const std::vector<Touch>& NoTouches() {
  static const std::vector<Touch> none;
  return none;
}
}  // namespace

int Input::TouchCount() {
  return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = Touches();
  // Without an engine the list is empty, so even index 0 throws. The sign is tested before the
  // cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  return System() ? System()->Touches() : NoTouches();
}

bool Input::ButtonDown(int button) {
  return System() && System()->ButtonDown(button);
}
bool Input::ButtonHeld(int button) {
  return System() && System()->ButtonHeld(button);
}
bool Input::ButtonUp(int button) {
  return System() && System()->ButtonUp(button);
}

Vector2 Input::PointerPosition() {
  return System() ? System()->PointerPosition() : Vector2{};
}
Vector2 Input::MousePosition() {
  return System() ? System()->MousePosition() : Vector2{};
}
bool Input::MousePresent() {
  return System() && System()->MousePresent();
}
float Input::ScrollDelta() {
  return System() ? System()->ScrollDelta() : 0.0f;
}

bool Input::KeyDown(KeyCode key) {
  return System() && System()->KeyDown(key);
}
bool Input::KeyHeld(KeyCode key) {
  return System() && System()->KeyHeld(key);
}
bool Input::KeyUp(KeyCode key) {
  return System() && System()->KeyUp(key);
}

}  // namespace engine
