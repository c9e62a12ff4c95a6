/*
 * Plays input from a queue of actions keyed by absolute poll number. The scripting calls only add
 * to the queue; Poll applies the actions that are due to the stored state and returns a copy of
 * it. Fingers, buttons, keys and the mouse position last from poll to poll, while the wheel starts
 * at zero in each. World points and UI elements become screen points at the time of the scripting
 * call, so a target that moves later is not followed.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/UiSystem.h"

namespace engine::input {

namespace {
bool ValidButton(int button) {
  if (button >= 0 && button <= 2) return true;
  Debug::LogError("ScriptedInput: mouse button " + std::to_string(button) + " is not 0, 1 or 2");
  return false;
}
}  // namespace

void ScriptedInput::Schedule(int frame, Action action) {
  // After 5 polls, frame 2 is stored under 7 and frame 0 under 5, the number the next Poll looks
  // up. A negative frame counts as 0.
  actions_.emplace(polls_ + std::max(frame, 0), action);
}

int ScriptedInput::Press(const Vector2& at, int frame) {
  // The id is handed out before the press is played, so the caller can script the finger's moves
  // and release at once.
  const int id = nextFinger_++;
  Schedule(frame, Action{Kind::Press, id, at, 0.0f, KeyCode::None});
  return id;
}

void ScriptedInput::Move(int finger, const Vector2& to, int frame) {
  Schedule(frame, Action{Kind::Move, finger, to, 0.0f, KeyCode::None});
}
void ScriptedInput::Release(int finger, int frame) {
  Schedule(frame, Action{Kind::Release, finger, {}, 0.0f, KeyCode::None});
}
void ScriptedInput::Cancel(int finger, int frame) {
  Schedule(frame, Action{Kind::Cancel, finger, {}, 0.0f, KeyCode::None});
}

int ScriptedInput::Tap(const Vector2& at, int frame) {
  return Hold(at, 1, frame);
}

int ScriptedInput::Hold(const Vector2& at, int frames, int frame) {
  // Clamped before the release frame is derived from it. Frame -3 held for 2 frames would
  // otherwise release at -1, which Schedule raises to 0, the poll of the press, and the touch
  // would be seen only as ended.
  frame = std::max(frame, 0);
  const int id = Press(at, frame);
  Release(id, frame + std::max(frames, 1));
  return id;
}

int ScriptedInput::Drag(const Vector2& from, const Vector2& to, int frames, int frame) {
  frame = std::max(frame, 0);
  frames = std::max(frames, 1);
  const int id = Press(from, frame);
  for (int k = 1; k <= frames; ++k) {
    // From x = 0 to 100 in 4 frames, starting at frame 0, the finger is at 25, 50, 75 and 100 in
    // frames 1 to 4 and lifts in frame 5. The last step uses the target itself, so rounding cannot
    // miss it.
    const Vector2 p = k == frames ? to : Vector2::LerpUnclamped(from, to, static_cast<float>(k) / frames);
    Move(id, p, frame + k);
  }
  Release(id, frame + frames + 1);
  return id;
}

std::optional<Vector2> ScriptedInput::ScreenPointOf(const Vector3& world) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  return Vector2(camera->WorldToScreen(world));
}

int ScriptedInput::TapWorld(const Vector3& world, int frame) {
  const auto screen = ScreenPointOf(world);
  if (!screen) {
    Debug::LogError("ScriptedInput: no main camera to find the screen point of " + world.ToString());
    // Finger ids start at 0, so -1 cannot be mistaken for one.
    return -1;
  }
  return Tap(*screen, frame);
}

namespace {

// The first active child of that name.
const Transform* ActiveChild(const Transform& parent, std::string_view name) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    const Transform& child = parent.GetChild(i);
    // An inactive child is passed over in favour of a later active one of the same name. Only the
    // child's own flag is tested here; ScreenPointOfElement checks the whole chain of parents at
    // the end.
    if (child.IsAlive() && child.GetSceneObject().ActiveSelf() && child.GetSceneObject().Name() == name) return &child;
  }
  return nullptr;
}

// The element at `rest` (names split by '/') below the canvas object; null when one is missing.
const Transform* Below(const Transform& top, std::string_view rest) {
  const Transform* current = &top;
  // For "Root/BtnDraw" the first pass takes "Root" and leaves "BtnDraw"; the second finds no
  // slash, takes the remainder and ends the loop. Empty names are skipped, so a doubled slash does
  // no harm, and an empty path gives the top object itself. There is no way back: if the first
  // "Root" lacks the child, a second "Root" is not tried.
  while (current && !rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (!part.empty()) current = ActiveChild(*current, part);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return current;
}

}  // namespace

std::optional<Vector2> ScriptedInput::ScreenPointOfRect(const ui::RectTransform& rect) {
  if (!rect.IsAlive()) return std::nullopt;
  const Ref<ui::Canvas> canvas = rect.GetSceneObject().GetComponentInParent<ui::Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return std::nullopt;
  const auto corners = rect.WorldCorners();
  // The midpoint of two opposite corners is the centre even when the rectangle is rotated or
  // scaled.
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const ui::ICanvasCamera* camera = canvas->EventCamera();
  // A world canvas without its own camera is seen through the main one.
  if (!camera && canvas->RootCanvas().renderMode == ui::RenderMode::World) camera = Camera::Main().Get();
  // The camera may still be null here, as for an overlay canvas, whose coordinates are already
  // screen pixels.
  const Vector3 screen = ui::RectMath::WorldToScreen(camera, centre);
  return Vector2(screen.x, screen.y);
}

std::optional<Vector2> ScriptedInput::ScreenPointOfElement(std::string_view path) {
  const ui::UiSystem* ui = ui::UiSystem::Current();
  if (!ui) return std::nullopt;
  const std::size_t slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Several canvases may share the name. One that lacks the element is passed over and the next is
  // tried, but the first rectangle found decides the result, even if it has no screen point.
  for (const Ref<ui::Canvas>& canvas : ui->CanvasList()) {
    if (!canvas || !canvas->IsActiveAndEnabled() || canvas->GetSceneObject().Name() != top) continue;
    const Transform* element = Below(canvas->GetTransform(), rest);
    if (!element || !element->GetSceneObject().ActiveInHierarchy()) continue;
    const auto* rect = dynamic_cast<const ui::RectTransform*>(element);
    if (!rect) continue;
    return ScreenPointOfRect(*rect);
  }
  return std::nullopt;
}

namespace {
// Logs the failure in one place, so the element methods only have to turn an empty result into -1.
std::optional<Vector2> ElementOrError(std::string_view path) {
  auto point = ScriptedInput::ScreenPointOfElement(path);
  if (!point) Debug::LogError("ScriptedInput: no active UI element at '" + std::string(path) + "'");
  return point;
}
}  // namespace

int ScriptedInput::TapElement(std::string_view path, int frame) {
  const auto point = ElementOrError(path);
  return point ? Tap(*point, frame) : -1;
}

int ScriptedInput::HoldElement(std::string_view path, int frames, int frame) {
  const auto point = ElementOrError(path);
  return point ? Hold(*point, frames, frame) : -1;
}

int ScriptedInput::PressElement(std::string_view path, int frame) {
  const auto point = ElementOrError(path);
  return point ? Press(*point, frame) : -1;
}

int ScriptedInput::TapRect(const ui::RectTransform& rect, int frame) {
  const auto point = ScreenPointOfRect(rect);
  if (!point) {
    // The name is read only from a living rectangle; a destroyed one is reported with an empty
    // name.
    Debug::LogError("ScriptedInput: the UI element '" + (rect.IsAlive() ? rect.GetSceneObject().Name() : std::string()) +
                    "' lies under no enabled canvas");
    return -1;
  }
  return Tap(*point, frame);
}

void ScriptedInput::MoveMouse(const Vector2& to, int frame) {
  Schedule(frame, Action{Kind::MouseMove, 0, to, 0.0f, KeyCode::None});
}

void ScriptedInput::PressButton(int button, int frame) {
  if (ValidButton(button)) Schedule(frame, Action{Kind::ButtonDown, button, {}, 0.0f, KeyCode::None});
}

void ScriptedInput::ReleaseButton(int button, int frame) {
  if (ValidButton(button)) Schedule(frame, Action{Kind::ButtonUp, button, {}, 0.0f, KeyCode::None});
}

void ScriptedInput::Click(int button, const Vector2& at, int frame) {
  // Tested before anything is queued, so a bad button gives a single error and does not move the
  // mouse.
  if (!ValidButton(button)) return;
  frame = std::max(frame, 0);
  MoveMouse(at, frame);
  // Queued after the move for the same poll, and equal polls play in scripting order; the button
  // state is reported with the new position.
  PressButton(button, frame);
  ReleaseButton(button, frame + 1);
}

void ScriptedInput::MouseDrag(int button, const Vector2& from, const Vector2& to, int frames, int frame) {
  if (!ValidButton(button)) return;
  // Clamped first for the reason given in Hold: the later frames are counted from it.
  frame = std::max(frame, 0);
  frames = std::max(frames, 1);
  MoveMouse(from, frame);
  PressButton(button, frame);
  for (int k = 1; k <= frames; ++k) {
    MoveMouse(k == frames ? to : Vector2::LerpUnclamped(from, to, static_cast<float>(k) / frames), frame + k);
  }
  ReleaseButton(button, frame + frames + 1);
}

void ScriptedInput::Scroll(float notches, int frame) {
  Schedule(frame, Action{Kind::Scroll, 0, {}, notches, KeyCode::None});
}

void ScriptedInput::PressKey(KeyCode key, int frame) {
  Schedule(frame, Action{Kind::KeyDown, 0, {}, 0.0f, key});
}
void ScriptedInput::ReleaseKey(KeyCode key, int frame) {
  Schedule(frame, Action{Kind::KeyUp, 0, {}, 0.0f, key});
}

void ScriptedInput::TapKey(KeyCode key, int frame) {
  frame = std::max(frame, 0);
  PressKey(key, frame);
  ReleaseKey(key, frame + 1);
}

void ScriptedInput::Apply(const Action& a) {
  // The id is a finger only for the touch actions; for buttons it is the button number, and the
  // lookup result goes unused.
  auto finger = touches_.find(a.id);
  const bool isDown = finger != touches_.end() && finger->second.IsDown();
  switch (a.kind) {
    case Kind::Press:
      // The delta stays zero because the input system works it out from the positions of two
      // polls.
      touches_[a.id] = Touch{a.id, a.point, {}, TouchPhase::Began};
      break;
    case Kind::Move:
    case Kind::Release:
    case Kind::Cancel:
      if (!isDown) {
        Debug::LogWarning("ScriptedInput: finger " + std::to_string(a.id) + " is not down at poll " +
                          std::to_string(polls_));
        break;
      }
      if (a.kind == Kind::Move) {
        // The phase is left alone: a finger pressed in this same poll must stay Began, and for an
        // older one the input system finds Moved from the change of position.
        finger->second.position = a.point;
      } else {
        // The touch stays in the map so that this poll still reports its end; the next Poll
        // removes it.
        finger->second.phase = a.kind == Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
      }
      break;
    case Kind::MouseMove:
      mousePosition_ = a.point;
      break;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      buttons_[static_cast<std::size_t>(a.id)] = a.kind == Kind::ButtonDown;
      break;
    case Kind::Scroll:
      // Scrolls for the same poll add up: 1 and 0.5 notches are reported as 1.5.
      scroll_ += a.value;
      break;
    case Kind::KeyDown:
      // A key is listed once however often it is pressed, so one release is enough to lift it.
      if (std::find(keys_.begin(), keys_.end(), a.key) == keys_.end()) keys_.push_back(a.key);
      break;
    case Kind::KeyUp:
      std::erase(keys_, a.key);
      break;
  }
}

InputFrame ScriptedInput::Poll() {
  // Fingers lifted at the last poll are gone; the others stand still unless moved now.
  std::erase_if(touches_, [](const auto& entry) { return !entry.second.IsDown(); });
  // Done before the due actions are applied; afterwards it would wipe out the Began, Ended or
  // Canceled they set.
  for (auto& [id, touch] : touches_) touch.phase = TouchPhase::Stationary;
  scroll_ = 0.0f;

  const auto [first, last] = actions_.equal_range(polls_);
  for (auto it = first; it != last; ++it) Apply(it->second);
  // Played actions are dropped, which is what lets Idle become true after the last one.
  actions_.erase(first, last);
  // Counted only after the actions have run, so their warnings name the current poll, and frame 0
  // of a later scripting call means the next one.
  ++polls_;

  InputFrame frame;
  frame.touches.reserve(touches_.size());
  // The map yields the lowest id first, and InputSystem takes the first touch as the pointer, so
  // of several fingers the one scripted earliest leads.
  for (const auto& [id, touch] : touches_) frame.touches.push_back(touch);
  frame.mousePresent = mousePresent_;
  frame.mousePosition = mousePosition_;
  frame.mouseButtons = buttons_;
  frame.scrollNotches = scroll_;
  frame.keysHeld = keys_;
  return frame;
}

}  // namespace engine::input
