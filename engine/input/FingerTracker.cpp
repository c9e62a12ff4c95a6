/*
 * Turns the polled touches, or the held left mouse button, into tracked fingers and into down, up
 * and tap events. Update matches this frame's points to the tracked fingers by id, sorts them into
 * kept, lifted, added and instant ones, publishes the new list and only then raises events. The
 * event loops walk local copies, so a handler that calls Clear() does not disturb them.
 */
#include "engine/input/FingerTracker.h"

#include <algorithm>

#include "engine/core/GuardedCall.h"
#include "engine/input/Fingers.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"

namespace engine::input {

namespace {
struct Point {
  int id;
  Vector2 position;
  bool down;
};

float Seconds(std::int64_t micros) {
  // Divides in double, so a large count keeps its precision until the final narrowing.
  return static_cast<float>(static_cast<double>(micros) / 1e6);
}
}  // namespace

bool FingerTracker::UseMouse() const {
  return useMouse_.value_or(!platform::Application::IsMobile());
}

bool FingerTracker::IsOverGui(const Vector2& screen) const {
  if (!overGui_) return false;
  bool over = false;
  GuardedCall([&] { over = overGui_(screen); });
  return over;
}

void FingerTracker::Clear() {
  tracked_.clear();
  view_.clear();
}

void FingerTracker::Update(const InputSystem& input, std::int64_t nowMicros) {
  // What stands for fingers this frame: the touches, else the mouse's left button.
  std::vector<Point> points;
  // Any touch, even one just ending, hides the mouse for this frame, so a tracked mouse finger
  // then lifts.
  if (!input.Touches().empty()) {
    for (const Touch& t : input.Touches()) points.push_back({t.id, t.position, t.IsDown()});
  } else if (UseMouse() && input.MousePresent() && input.MouseButtonHeld(0)) {
    points.push_back({Finger::kMouseId, input.MousePosition(), true});
  }

  std::vector<Finger> lifted;
  std::vector<Tracked> kept;
  kept.reserve(tracked_.size());
  for (Tracked& t : tracked_) {
    auto it = std::find_if(points.begin(), points.end(), [&t](const Point& p) { return p.id == t.finger.id; });
    t.finger.lastPosition = t.finger.position;
    // A finger whose point has vanished lifts at its last known position.
    if (it != points.end()) t.finger.position = it->position;
    t.finger.age = Seconds(nowMicros - t.downMicros);
    if (it != points.end() && it->down) {
      kept.push_back(t);
    } else {
      lifted.push_back(t.finger);
    }
  }

  std::vector<Finger> added;
  std::vector<Finger> instant;  // down and up within this frame
  for (const Point& p : points) {
    const auto same = [&p](const Tracked& t) { return t.finger.id == p.id; };
    // tracked_ still holds last frame's fingers here, so the ending point of a lifted finger is
    // not mistaken for a new one.
    if (std::any_of(kept.begin(), kept.end(), same) || std::any_of(tracked_.begin(), tracked_.end(), same)) continue;
    Tracked t;
    t.finger.id = p.id;
    t.finger.position = t.finger.lastPosition = t.finger.startPosition = p.position;
    // Asked once, at touch-down; later movement does not change the flag.
    t.finger.startedOverGui = IsOverGui(p.position);
    t.downMicros = nowMicros;
    if (p.down) {
      kept.push_back(t);
      added.push_back(t.finger);
    } else {
      instant.push_back(t.finger);
    }
  }

  tracked_ = std::move(kept);
  view_.clear();
  for (const Tracked& t : tracked_) view_.push_back(t.finger);

  for (const Finger& f : lifted) RaiseUp(f);
  for (const Finger& f : added) GuardedCall([&] { down_.Invoke(f); });
  for (const Finger& f : instant) {
    GuardedCall([&] { down_.Invoke(f); });
    RaiseUp(f);
  }
}

void FingerTracker::RaiseUp(const Finger& f) {
  GuardedCall([&] { up_.Invoke(f); });
  // Travel is the straight distance from start to lift, not the path length. At a scaling factor
  // of 2, 12 pixels count as 24 and may be a tap, while 13 count as 26 and are not.
  const float travel = (f.position - f.startPosition).Magnitude() * Fingers::ScalingFactor();
  if (f.age <= kTapSeconds && travel <= kTapPixels) GuardedCall([&] { tap_.Invoke(f); });
}

}  // namespace engine::input
