/*
 * Builds the cores behind value tweens, sequences and delayed calls, registers each through
 * TweenManager::Start and returns a handle that shares it. Seconds become integer microseconds
 * here. With no current manager, Start kills the core, so the caller gets an inactive handle
 * rather than a null one.
 */
#include "engine/tween/TweenApi.h"

#include <memory>
#include <utility>

#include "engine/tasks/DurationToMicros.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

namespace {

template <class T>
Tween MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end, float d) {
  auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end, DurationToMicros(d));
  // The manager's list keeps its own reference, so the local pointer can then be moved into the
  // handle, and a caller who drops that handle does not stop the tween.
  TweenManager::Start(core);
  return Tween(std::move(core));
}

}  // namespace

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Start(core);
  return Sequence(std::move(core));
}

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float d) {
  return MakeValueTween<float>(std::move(get), std::move(set), end, d);
}

Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float d) {
  return MakeValueTween<Vector2>(std::move(get), std::move(set), end, d);
}

Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float d) {
  return MakeValueTween<Vector3>(std::move(get), std::move(set), end, d);
}

Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
  return MakeValueTween<Color>(std::move(get), std::move(set), end, d);
}

Tween CallAfter(float s, std::function<void()> fn, TimeBase timeBase) {
  auto core = std::make_shared<detail::CallTween>(std::move(fn), DurationToMicros(s));
  core->timeBase = timeBase;
  core->ease = Ease::Linear;
  TweenManager::Start(core);
  return Tween(std::move(core));
}

int KillByTarget(std::int64_t targetId, bool complete) {
  TweenManager* manager = TweenManager::Current();
  // Without a manager no tween is running, hence 0. The count is of entries in the manager's list,
  // so a sequence that matches adds one.
  return manager ? manager->KillByTarget(targetId, complete) : 0;
}

}  // namespace engine::tween

namespace engine::tween {

int KillByTarget(const Object& target, bool complete) { return KillByTarget(static_cast<std::int64_t>(target.Id()), complete); }

}  // namespace engine::tween
