/*
 * Queues what the window reports and turns it into one input frame per poll. The public calls
 * append through Push; Poll takes events from the front until one would change the pointer, a
 * button or a key a second time, and leaves the rest in order for the next call. pointerDown_
 * follows the events as they are queued, while touch_, mouse_, buttons_ and keys_ hold what polls
 * have already applied, so the two can differ while events wait.
 */
#include "engine/desktop/DesktopInput.h"

#include <algorithm>

namespace engine::desktop {

namespace {
// Bounds the queue when events arrive without a poll; past it Push drops the oldest event for each
// new one.
constexpr std::size_t kMaxQueued = 4096;
}

// Only the last queued event is compared, so Move, Press, Move stays three events and no move is
// carried across a press.
void DesktopInput::Push(const Event& e) {
  // Moves in a row coalesce: only where the pointer ended up matters.
  if (e.kind == Kind::Move && !queue_.empty() && queue_.back().kind == Kind::Move) {
    queue_.back().point = e.point;
    return;
  }
  if (queue_.size() >= kMaxQueued) queue_.pop_front();
  queue_.push_back(e);
}

// A second press without a release or cancel between them is queued as a move, so a touch that is
// down never begins again.
void DesktopInput::PressPointer(const Vector2& at) {
  if (pointerDown_) return MovePointer(at);
  pointerDown_ = true;
  Push({Kind::Press, at});
}

void DesktopInput::MovePointer(const Vector2& to) {
  Push({Kind::Move, to});
}

// A release with no press before it only moves the mouse. This happens when CancelPointer has
// already ended the touch and the button is let go later.
void DesktopInput::ReleasePointer(const Vector2& at) {
  if (!pointerDown_) return MovePointer(at);
  pointerDown_ = false;
  Push({Kind::Release, at});
}

void DesktopInput::CancelPointer() {
  if (!pointerDown_) return;
  pointerDown_ = false;
  Push({Kind::Cancel, {}});
}

// The range check matters to Poll, which uses the number as an index into the three-entry arrays
// without testing it.
void DesktopInput::SetButton(int button, bool down) {
  if (button < 1 || button > 2) return;
  Push({down ? Kind::ButtonDown : Kind::ButtonUp, {}, button});
}

void DesktopInput::Wheel(float notches) {
  Push({Kind::Wheel, {}, 0, notches});
}

void DesktopInput::SetKey(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  Push({down ? Kind::KeyDown : Kind::KeyUp, {}, 0, 0.0f, key});
}

// Works out which keys will be down once the queue is drained, by replaying the queued key events
// over keys_. With A in keys_ and A up, B down waiting, held ends as B alone and one release is
// queued. Going through the queue lets a press not yet polled still show for a frame.
void DesktopInput::ReleaseAllKeys() {
  std::vector<KeyCode> held = keys_;
  for (const Event& e : queue_) {
    if (e.kind == Kind::KeyDown && std::find(held.begin(), held.end(), e.key) == held.end()) held.push_back(e.key);
    if (e.kind == Kind::KeyUp) std::erase(held, e.key);
  }
  for (KeyCode k : held) Push({Kind::KeyUp, {}, 0, 0.0f, k});
}

input::InputFrame DesktopInput::Poll() {
  // A touch that ended at the last poll is gone; one still down stands still unless moved now.
  if (touch_ && !touch_->IsDown()) touch_.reset();
  if (touch_) touch_->phase = TouchPhase::Stationary;

  float scroll = 0.0f;
  bool pointerChanged = false;
  std::array<bool, 3> buttonChanged{};
  std::vector<KeyCode> keysChanged;
  while (!queue_.empty()) {
    const Event& e = queue_.front();
    const bool pointerEvent =
        e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release || e.kind == Kind::Cancel;
    // Press, Release and Cancel set pointerChanged but Move does not, so a move may share a poll
    // with the press after it, not with the one before. Move, Press, Move, Release takes two
    // polls: Move and Press, then Move and Release.
    if (pointerEvent && pointerChanged) break;
    const auto b = static_cast<std::size_t>(e.button);
    const bool isButton = e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp;
    if (isButton && buttonChanged[b]) break;
    const bool isKey = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
    if (isKey && std::find(keysChanged.begin(), keysChanged.end(), e.key) != keysChanged.end()) break;
    switch (e.kind) {
      case Kind::Press:
        mouse_ = e.point;
        touch_ = Touch{kPointerTouchId, e.point, {}, TouchPhase::Began};
        pointerChanged = true;
        break;
      case Kind::Move:
        mouse_ = e.point;
        if (touch_) {
          touch_->position = e.point;
          touch_->phase = TouchPhase::Moved;  // Stationary when it did not move: the input system decides
        }
        break;
      case Kind::Release:
        mouse_ = e.point;
        if (touch_) {
          touch_->position = e.point;
          touch_->phase = TouchPhase::Ended;
        }
        pointerChanged = true;
        break;
      // The event carries no point, so the touch and the mouse keep their last position.
      case Kind::Cancel:
        if (touch_) touch_->phase = TouchPhase::Canceled;
        pointerChanged = true;
        break;
      case Kind::ButtonDown:
      case Kind::ButtonUp:
        buttons_[b] = e.kind == Kind::ButtonDown;
        buttonChanged[b] = true;
        break;
      // Wheel events never end a poll; their notches add up, so two events of 1 give 2.
      case Kind::Wheel:
        scroll += e.notches;
        break;
      case Kind::KeyDown:
        if (std::find(keys_.begin(), keys_.end(), e.key) == keys_.end()) keys_.push_back(e.key);
        keysChanged.push_back(e.key);
        break;
      case Kind::KeyUp:
        std::erase(keys_, e.key);
        keysChanged.push_back(e.key);
        break;
    }
    // Removed only once handled: an event that broke out of the loop stays at the front for the
    // next poll. The reference e is dead from here on.
    queue_.pop_front();
  }

  input::InputFrame frame;
  if (touch_) frame.touches.push_back(*touch_);
  frame.mousePresent = true;
  frame.mousePosition = mouse_;
  frame.mouseButtons = buttons_;
  frame.mouseButtons[0] = false;  // the left button is the touch
  frame.scrollNotches = scroll;
  frame.keysHeld = keys_;
  return frame;
}

}  // namespace engine::desktop
