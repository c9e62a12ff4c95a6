#pragma once
// Creating tweens: value tweens through a getter and a setter, sequences, delayed calls, and the
// kill of every tween on one target. Durations are in seconds (integer microseconds once given).

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

Sequence NewSequence();

// From the getter's value when the tween starts playing to `end` over `d` seconds.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float d);
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float d);
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float d);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float d);

// Runs `fn` once `s` seconds of the time base have passed (at the tween phase); killing the
// handle cancels it, completing it runs `fn` at once.
Tween CallAfter(float s, std::function<void()> fn, TimeBase timeBase = TimeBase::Scaled);

// Kills every running tween whose target has this identity, and every sequence holding one.
int KillByTarget(std::int64_t targetId, bool complete = false);
// The same for an engine object: the tweens on it (a transform's moves, turns, scales...).
int KillByTarget(const Object& target, bool complete = false);

}  // namespace engine::tween
