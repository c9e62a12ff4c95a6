#pragma once
// A small touch classifier of the map editor (one finger, press, move, release, click).

#include "engine/math/Vector2.h"
#include "game/mapgrid/TouchState.h"
#include "game/mapgrid/TouchType.h"

class TouchGesture {
 public:
  static constexpr engine::Vector2 DefaultUnEffective{9999, 9999};

  ::TouchType touchType = ::TouchType::None;
  ::TouchState TouchState = ::TouchState::None;
  bool isClick = false;
  float clickTime = 0;
  engine::Vector2 currentPos;
  bool isClickTouch = false;
  float ClickTime = 0;
  float MaxClickTime = 0.3f;

  // The touch type, and for one finger the touch state.
  void FlushTouchState();
  // One touch: OneFinger unless a UI element is selected; any other count: None.
  ::TouchType JudgeTouchType() const;
  ::TouchState JudgeTouchState();
  // True at the end of a one-finger touch that began and neither moved nor was cancelled.
  bool JudgeClickTouch();
  void RestClickData_Tool();
  engine::Vector2 GetPointPos() const { return DefaultUnEffective; }
};
