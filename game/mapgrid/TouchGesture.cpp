/*
 * Classifies one-finger input in two separate ways. FlushTouchState reads the button state into
 * touchType and TouchState, while JudgeClickTouch follows the touch phases to recognise a tap.
 * Both look at the current frame only, so they need polling every frame.
 */
#include "game/mapgrid/TouchGesture.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void TouchGesture::FlushTouchState() {
  touchType = JudgeTouchType();
  // With any other touch type, TouchState keeps its last value, so read touchType first.
  if (touchType == ::TouchType::OneFinger) TouchState = JudgeTouchState();
}

::TouchType TouchGesture::JudgeTouchType() const {
  if (engine::Input::TouchCount() != 1) return ::TouchType::None;
  const engine::Ref<engine::ui::EventSystem> events = engine::ui::EventSystem::Current();
  if (events && events->Selected()) return ::TouchType::None;
  return ::TouchType::OneFinger;
}

::TouchState TouchGesture::JudgeTouchState() {
  // Tested before the held state, so a frame that reports both counts as a press.
  if (engine::Input::ButtonDown(0)) {
    isClick = true;
    return ::TouchState::Down;
  }
  if (engine::Input::ButtonHeld(0)) return ::TouchState::Move;
  if (engine::Input::ButtonUp(0)) {
    isClick = false;
    return ::TouchState::Up;
  }
  return ::TouchState::None;
}

bool TouchGesture::JudgeClickTouch() {
  if (engine::Input::TouchCount() != 1) {
    RestClickData_Tool();
    return false;
  }
  switch (engine::Input::GetTouch(0).phase) {
    case engine::TouchPhase::Began:
      isClickTouch = true;
      return false;
    case engine::TouchPhase::Ended:
      // Began, Stationary, Ended gives a click; Began, Moved, Ended does not, because the move
      // cleared the flag.
      if (!isClickTouch) return false;
      RestClickData_Tool();
      return true;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Canceled:
      RestClickData_Tool();
      return false;
    case engine::TouchPhase::Stationary:
      return false;
  }
  return false;
}

void TouchGesture::RestClickData_Tool() {
  ClickTime = 0;
  isClickTouch = false;
}
