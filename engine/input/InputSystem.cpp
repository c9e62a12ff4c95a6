/*
 * Turns what a source reports at each poll into the state of one frame. Update polls, matches the
 * touches with those of the last poll, merges touch and mouse into the buttons, and hands the
 * result to the finger tracker. Presses and releases are not stored: they are read from the
 * difference between the held state now and the one before, so a second Update in the same frame
 * would lose them.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GuardedCall.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Debug.h"

namespace engine::input {

namespace {
bool Finite(const Vector2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool InRange(int button) {
  return button >= 0 && button < InputSystem::kButtonCount;
}
}  // namespace

// The source is never null from here on, since SetSource refuses null; Source and Update
// dereference it without a test.
InputSystem::InputSystem(std::unique_ptr<InputSource> source)
    : source_(source ? std::move(source) : std::make_unique<ScriptedInput>()) {}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
  if (!source) {
    Debug::LogError("Input: a null input source was refused");
    return;
  }
  source_ = std::move(source);
}

void InputSystem::ReadTouches(std::vector<Touch> polled) {
  const std::vector<Touch> last = std::move(touches_);
  // A moved-from vector has no specified content, so it is cleared before it is filled again.
  touches_.clear();
  touches_.reserve(polled.size());
  for (Touch t : polled) {
    if (std::any_of(touches_.begin(), touches_.end(), [&t](const Touch& o) { return o.id == t.id; })) {
      Debug::LogWarning("Input: touch " + std::to_string(t.id) + " reported twice in one frame; the first is kept");
      continue;
    }
    // Only a touch that was still down counts as known. An id that ended last frame and is
    // reported again therefore starts anew, with no delta from its old position.
    const auto before =
        std::find_if(last.begin(), last.end(), [&t](const Touch& o) { return o.id == t.id && o.IsDown(); });
    const bool known = before != last.end();
    if (!Finite(t.position)) {
      Debug::LogError("Input: touch " + std::to_string(t.id) + " at a position that is not a number");
      // Falling back to the last position makes the delta zero, so a finger that was already down
      // stands still instead of jumping.
      t.position = known ? before->position : Vector2{};
    }
    switch (t.phase) {
      case TouchPhase::Began:
        t.delta = {};
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!known) {
          t.phase = TouchPhase::Began;  // the source missed its start
          t.delta = {};
        } else {
          // The source's own choice between Moved and Stationary is overruled: from (100, 200) to
          // (103, 200) gives delta (3, 0) and Moved, an equal position gives Stationary.
          t.delta = t.position - before->position;
          t.phase = t.delta == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        t.delta = known ? t.position - before->position : Vector2{};
        break;
    }
    touches_.push_back(t);
  }
}

void InputSystem::Update(std::int64_t unscaledNowMicros) {
  InputFrame frame;
  // After a failed poll the frame is empty, so buttons and keys that were held read as released in
  // this frame.
  if (!GuardedCall([&] { frame = source_->Poll(); })) frame = InputFrame{};

  ReadTouches(std::move(frame.touches));

  mousePresent_ = frame.mousePresent;
  if (Finite(frame.mousePosition)) {
    mousePosition_ = frame.mousePosition;
  } else {
    Debug::LogError("Input: a mouse position that is not a number was ignored");
  }
  scroll_ = std::isfinite(frame.scrollNotches) ? 0.1f * frame.scrollNotches : 0.0f;

  const bool touchDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.IsDown(); });
  // Has to come before the loop overwrites held_, or ButtonDown and ButtonUp would compare the new
  // state with itself.
  wasHeld_ = held_;
  for (int b = 0; b < kButtonCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    mouseHeld_[i] = mousePresent_ && frame.mouseButtons[i];
    // Touch and left mouse button share one state: a finger landing while the left button is held
    // causes no new ButtonDown(0).
    held_[i] = mouseHeld_[i] || (b == 0 && touchDown);
  }

  lastKeys_ = std::move(keys_);
  keys_ = std::move(frame.keysHeld);

  // Runs last because the tracker is given this system and should find touches, mouse and keys of
  // the new frame.
  fingers_.Update(*this, unscaledNowMicros);
}

bool InputSystem::ButtonHeld(int button) const {
  return InRange(button) && held_[static_cast<std::size_t>(button)];
}

bool InputSystem::ButtonDown(int button) const {
  return InRange(button) && held_[static_cast<std::size_t>(button)] && !wasHeld_[static_cast<std::size_t>(button)];
}

bool InputSystem::ButtonUp(int button) const {
  return InRange(button) && !held_[static_cast<std::size_t>(button)] && wasHeld_[static_cast<std::size_t>(button)];
}

bool InputSystem::MouseButtonHeld(int button) const {
  return InRange(button) && mouseHeld_[static_cast<std::size_t>(button)];
}

Vector2 InputSystem::PointerPosition() const {
  // The list also holds touches reported as ended in this frame, so the pointer stays at the
  // lifting point for that frame and goes back to the mouse once the list is empty.
  if (!touches_.empty()) return touches_.front().position;
  return mousePosition_;
}

bool InputSystem::KeyHeld(KeyCode key) const {
  return Has(keys_, key);
}
bool InputSystem::KeyDown(KeyCode key) const {
  return Has(keys_, key) && !Has(lastKeys_, key);
}
bool InputSystem::KeyUp(KeyCode key) const {
  return !Has(keys_, key) && Has(lastKeys_, key);
}

}  // namespace engine::input
