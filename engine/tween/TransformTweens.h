#pragma once
// Tweens of a Transform (duration last). Each has the transform as its target (kill by target)
// and ends quietly once the transform's object is dead or pending destroy. Positions and
// rotations are world ones unless the name says Local; scales are local.

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

Tween Move(Transform& t, Vector3 end, float d);
Tween MoveX(Transform& t, float x, float d);
Tween MoveY(Transform& t, float y, float d);
Tween MoveZ(Transform& t, float z, float d);
Tween MoveLocal(Transform& t, Vector3 end, float d);
Tween MoveLocalX(Transform& t, float x, float d);
Tween MoveLocalY(Transform& t, float y, float d);
Tween MoveLocalZ(Transform& t, float z, float d);

// World rotation to `end` along the shorter arc.
Tween Rotate(Transform& t, Quaternion end, float d);
Tween Rotate(Transform& t, Vector3 endEuler, float d);
// Local Euler angles to `endEuler`, each angle the shorter way round (never past 360 degrees).
Tween RotateLocalEuler(Transform& t, Vector3 endEuler, float d);
// Turns to face `point` (read when the tween starts), world up as up.
Tween LookAt(Transform& t, Vector3 point, float d);

Tween Scale(Transform& t, Vector3 end, float d);
Tween Scale(Transform& t, float end, float d);

// Horizontal lerp(start, end, p); y = lerp(y0, y1, p) + power × |sin(π × jumps × p)|.
Tween Jump(Transform& t, Vector3 end, float power, int jumps, float d);
Tween JumpLocal(Transform& t, Vector3 end, float power, int jumps, float d);

// Start + amount × (1 − p) × s, s = sin(2π × vibrato × p), a negative s times elasticity; the
// tween ends exactly on the start value. Position and scale are local; rotation punches the
// local Euler angles.
Tween PunchPosition(Transform& t, Vector3 amount, int vibrato, float elasticity, float d);
Tween PunchScale(Transform& t, Vector3 amount, int vibrato, float elasticity, float d);
Tween PunchRotation(Transform& t, Vector3 amount, int vibrato, float elasticity, float d);

// World position along straight segments from the start through `points`, at constant speed.
Tween Path(Transform& t, std::vector<Vector3> points, float d);

}  // namespace engine::tween
