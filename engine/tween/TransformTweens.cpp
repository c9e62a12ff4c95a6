/*
 * Builds the tweens that move, turn and scale a Transform. Plain changes from start to end go
 * through ValueOf, which gives a ValueTween a getter and a setter. Motions with a formula of their
 * own fill a CurveTween shape: begin captures the start, apply writes the pose for progress p, and
 * applyExact writes an end pose without the formula. These three lambdas share their state through
 * a shared_ptr. Both routes end in Schedule, which sets the target and starts the tween.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

namespace {

// The target goes on before Start, so the manager receives a core that already has its id and
// alive check.
Tween Schedule(std::shared_ptr<detail::TweenCore> core, Transform& t) {
  core->SetTarget(TargetOf(t));
  TweenManager::Start(core);
  return Tween(std::move(core));
}

// A value of the transform read and written through a weak handle: a transform that died in
// the middle of an update is neither read nor written.
template <class T, class Get, class Set>
Tween ValueOf(Transform& t, T end, float d, Get get, Set set) {
  Ref<Transform> ref(&t);
  auto core = std::make_shared<detail::ValueTween<T>>(
      [ref, get] {
        const Transform* tr = ref.Get();
        return tr ? get(*tr) : T{};
      },
      [ref, set](T v) {
        if (Transform* tr = ref.Get()) set(*tr, v);
      },
      end, DurationToMicros(d));
  return Schedule(std::move(core), t);
}

Tween Curve(Transform& t, float d, detail::CurveTween::Shape shape) {
  return Schedule(std::make_shared<detail::CurveTween>(std::move(shape), DurationToMicros(d)), t);
}

// Takes the vector by value, so the caller's copy keeps its old component.
Vector3 WithAxis(Vector3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

// The setter reads the whole position again on each write and replaces one component. Tweens on
// different axes of one transform can therefore run together, and outside changes to the other
// axes are kept.
Tween MoveAxis(Transform& t, int axis, float value, float d, bool local) {
  if (local) {
    return ValueOf<float>(
        t, value, d, [axis](const Transform& tr) { return tr.LocalPosition()[axis]; },
        [axis](Transform& tr, float v) { tr.SetLocalPosition(WithAxis(tr.LocalPosition(), axis, v)); });
  }
  return ValueOf<float>(
      t, value, d, [axis](const Transform& tr) { return tr.Position()[axis]; },
      [axis](Transform& tr, float v) { tr.SetPosition(WithAxis(tr.Position(), axis, v)); });
}

// Brings an angle into [-180, 180] so that a turn takes the short way: 350 becomes -10 and -270
// becomes 90. An exact half turn keeps its sign.
float WrapHalfTurn(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

// Getter and setter for one vector of a transform, which lets the jump and punch builders serve
// several properties. Plain function pointers suffice because the lambdas below capture nothing.
struct Placement {
  Vector3 (*get)(const Transform&);
  void (*set)(Transform&, const Vector3&);
};

constexpr Placement kWorldPosition{[](const Transform& tr) { return tr.Position(); },
                                   [](Transform& tr, const Vector3& v) { tr.SetPosition(v); }};
constexpr Placement kLocalPosition{[](const Transform& tr) { return tr.LocalPosition(); },
                                   [](Transform& tr, const Vector3& v) { tr.SetLocalPosition(v); }};
constexpr Placement kLocalScale{[](const Transform& tr) { return tr.LocalScale(); },
                                [](Transform& tr, const Vector3& v) { tr.SetLocalScale(v); }};

// Interpolates from start to end and adds a row of equal arcs on y, on top of any height
// difference between the two. In a relative tween `end` is an offset from the start.
Tween JumpOn(Transform& t, Placement place, Vector3 end, float power, int jumps, float d) {
  struct State {
    Vector3 start, end;
  };
  // On the heap because the lambdas outlive this call, and what begin stores must be seen by the
  // other two.
  auto s = std::make_shared<State>();
  Ref<Transform> ref(&t);
  detail::CurveTween::Shape shape;
  shape.begin = [ref, s, end, place](bool relative) {
    if (const Transform* tr = ref.Get()) s->start = place.get(*tr);
    s->end = relative ? s->start + end : end;
  };
  shape.apply = [ref, s, place, power, jumps](float p) {
    Transform* tr = ref.Get();
    if (!tr) return;
    Vector3 v = Vector3::LerpUnclamped(s->start, s->end, p);
    // Each jump is one half wave of the sine. With 2 jumps, p = 0.25 gives the full power, p = 0.5
    // touches the base line and p = 0.75 peaks again.
    v.y += power * std::fabs(std::sin(std::numbers::pi_v<float> * static_cast<float>(jumps) * p));
    place.set(*tr, v);
  };
  shape.applyExact = [ref, s, place](bool atEnd) {
    // Skips the sine, which in float does not come back to exactly 0 at p = 1.
    if (Transform* tr = ref.Get()) place.set(*tr, atEnd ? s->end : s->start);
  };
  return Curve(t, d, std::move(shape));
}

// A sine with `vibrato` full swings that fades linearly to nothing; elasticity scales only the
// swings against `amount`. With vibrato 1 and elasticity 0.5, p = 0.25 gives 0.75 of the amount
// and p = 0.75 gives -0.125 of it.
Vector3 PunchOffset(const Vector3& amount, int vibrato, float elasticity, float p) {
  float s = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * p);
  if (s < 0.0f) s *= elasticity;
  return amount * ((1.0f - p) * s);
}

Tween PunchOn(Transform& t, Placement place, Vector3 amount, int vibrato, float elasticity, float d) {
  auto start = std::make_shared<Vector3>();
  Ref<Transform> ref(&t);
  detail::CurveTween::Shape shape;
  // The relative flag is ignored, since a punch is an offset from the start in either case.
  shape.begin = [ref, start, place](bool) {
    if (const Transform* tr = ref.Get()) *start = place.get(*tr);
  };
  shape.apply = [ref, start, place, amount, vibrato, elasticity](float p) {
    if (Transform* tr = ref.Get()) place.set(*tr, *start + PunchOffset(amount, vibrato, elasticity, p));
  };
  // A punch ends where it began, so both ends write the captured start and no rounding is left
  // behind.
  shape.applyExact = [ref, start, place](bool) {
    if (Transform* tr = ref.Get()) place.set(*tr, *start);
  };
  return Curve(t, d, std::move(shape));
}

}  // namespace

Tween Move(Transform& t, Vector3 end, float d) {
  return ValueOf<Vector3>(
      t, end, d, [](const Transform& tr) { return tr.Position(); },
      [](Transform& tr, Vector3 v) { tr.SetPosition(v); });
}
Tween MoveX(Transform& t, float x, float d) { return MoveAxis(t, 0, x, d, false); }
Tween MoveY(Transform& t, float y, float d) { return MoveAxis(t, 1, y, d, false); }
Tween MoveZ(Transform& t, float z, float d) { return MoveAxis(t, 2, z, d, false); }

Tween MoveLocal(Transform& t, Vector3 end, float d) {
  return ValueOf<Vector3>(
      t, end, d, [](const Transform& tr) { return tr.LocalPosition(); },
      [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); });
}
Tween MoveLocalX(Transform& t, float x, float d) { return MoveAxis(t, 0, x, d, true); }
Tween MoveLocalY(Transform& t, float y, float d) { return MoveAxis(t, 1, y, d, true); }
Tween MoveLocalZ(Transform& t, float z, float d) { return MoveAxis(t, 2, z, d, true); }

Tween Rotate(Transform& t, Quaternion end, float d) {
  return ValueOf<Quaternion>(
      t, end.Normalized(), d, [](const Transform& tr) { return tr.Rotation(); },
      [](Transform& tr, Quaternion q) { tr.SetRotation(q); });
}

// Whole turns are lost in the quaternion: 370 degrees about an axis aims at the same orientation
// as 10.
Tween Rotate(Transform& t, Vector3 endEuler, float d) { return Rotate(t, Quaternion::Euler(endEuler), d); }

Tween RotateLocalEuler(Transform& t, Vector3 endEuler, float d) {
  struct State {
    Vector3 start, turn, end;
  };
  auto s = std::make_shared<State>();
  Ref<Transform> ref(&t);
  detail::CurveTween::Shape shape;
  shape.begin = [ref, s, endEuler](bool relative) {
    if (const Transform* tr = ref.Get()) s->start = tr->LocalEulerAngles();
    s->end = relative ? s->start + endEuler : endEuler;
    const Vector3 diff = s->end - s->start;
    // An absolute end takes the short way on each axis: from 350 to 10 the difference of -340
    // becomes a turn of 20. A relative one keeps its full size, so 720 spins twice.
    s->turn = relative ? diff : Vector3{WrapHalfTurn(diff.x), WrapHalfTurn(diff.y), WrapHalfTurn(diff.z)};
  };
  shape.apply = [ref, s](float p) {
    if (Transform* tr = ref.Get()) tr->SetLocalEulerAngles(s->start + s->turn * p);
  };
  shape.applyExact = [ref, s](bool atEnd) {
    // Writes the end as it was given. In the case of 350 to 10, apply approaches 370 and this sets
    // 10, the same orientation.
    if (Transform* tr = ref.Get()) tr->SetLocalEulerAngles(atEnd ? s->end : s->start);
  };
  return Curve(t, d, std::move(shape));
}

Tween LookAt(Transform& t, Vector3 point, float d) {
  struct State {
    Quaternion start, end;
  };
  auto s = std::make_shared<State>();
  Ref<Transform> ref(&t);
  detail::CurveTween::Shape shape;
  // The direction is fixed here, so later movement of the transform does not change the rotation
  // aimed at.
  shape.begin = [ref, s, point](bool) {
    const Transform* tr = ref.Get();
    if (!tr) return;
    s->start = tr->Rotation();
    const Vector3 dir = point - tr->Position();
    // A point at the transform's own position gives no direction, so the tween then holds the
    // starting rotation.
    s->end = dir.SqrMagnitude() > 0.0f ? Quaternion::LookRotation(dir) : s->start;
  };
  shape.apply = [ref, s](float p) {
    if (Transform* tr = ref.Get()) tr->SetRotation(Quaternion::SlerpUnclamped(s->start, s->end, p));
  };
  shape.applyExact = [ref, s](bool atEnd) {
    if (Transform* tr = ref.Get()) tr->SetRotation(atEnd ? s->end : s->start);
  };
  return Curve(t, d, std::move(shape));
}

Tween Scale(Transform& t, Vector3 end, float d) {
  return ValueOf<Vector3>(
      t, end, d, [](const Transform& tr) { return tr.LocalScale(); },
      [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); });
}

Tween Scale(Transform& t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }

Tween Jump(Transform& t, Vector3 end, float power, int jumps, float d) {
  return JumpOn(t, kWorldPosition, end, power, jumps, d);
}

Tween JumpLocal(Transform& t, Vector3 end, float power, int jumps, float d) {
  return JumpOn(t, kLocalPosition, end, power, jumps, d);
}

// Punches the local position, so the amount is measured in the parent's space.
Tween PunchPosition(Transform& t, Vector3 amount, int vibrato, float elasticity, float d) {
  return PunchOn(t, kLocalPosition, amount, vibrato, elasticity, d);
}

Tween PunchScale(Transform& t, Vector3 amount, int vibrato, float elasticity, float d) {
  return PunchOn(t, kLocalScale, amount, vibrato, elasticity, d);
}

// Keeps the start in two forms: Euler angles to add the swinging offset to, and the quaternion to
// restore at either end, since a trip through Euler angles need not reproduce it exactly.
Tween PunchRotation(Transform& t, Vector3 amount, int vibrato, float elasticity, float d) {
  struct State {
    Quaternion rotation;
    Vector3 euler;
  };
  auto s = std::make_shared<State>();
  Ref<Transform> ref(&t);
  detail::CurveTween::Shape shape;
  shape.begin = [ref, s](bool) {
    if (const Transform* tr = ref.Get()) {
      s->rotation = tr->LocalRotation();
      s->euler = tr->LocalEulerAngles();
    }
  };
  shape.apply = [ref, s, amount, vibrato, elasticity](float p) {
    if (Transform* tr = ref.Get()) tr->SetLocalEulerAngles(s->euler + PunchOffset(amount, vibrato, elasticity, p));
  };
  shape.applyExact = [ref, s](bool) {
    if (Transform* tr = ref.Get()) tr->SetLocalRotation(s->rotation);
  };
  return Curve(t, d, std::move(shape));
}

// Moves along straight segments at a pace set by distance rather than by point count. With
// segments of length 3 and 1, p = 0.5 lies at distance 2, still two thirds along the first, and p
// = 0.875 is halfway along the second.
Tween Path(Transform& t, std::vector<Vector3> points, float d) {
  struct State {
    std::vector<Vector3> points;   // the start, then the given points
    std::vector<float> distances;  // along the path to each point
  };
  auto s = std::make_shared<State>();
  Ref<Transform> ref(&t);
  detail::CurveTween::Shape shape;
  shape.begin = [ref, s, given = std::move(points)](bool relative) {
    const Transform* tr = ref.Get();
    const Vector3 start = tr ? tr->Position() : Vector3{};
    // Assigned rather than appended to, as are the distances, so running begin again rebuilds the
    // path. Relative points are offsets from the start, not from one another.
    s->points = {start};
    for (const Vector3& p : given) s->points.push_back(relative ? start + p : p);
    s->distances = {0.0f};
    for (std::size_t i = 1; i < s->points.size(); ++i) {
      s->distances.push_back(s->distances.back() + Vector3::Distance(s->points[i - 1], s->points[i]));
    }
  };
  shape.apply = [ref, s](float p) {
    Transform* tr = ref.Get();
    if (!tr || s->points.empty()) return;
    const float total = s->distances.back();
    // Covers an empty list and points that all coincide with the start. Past this test there are
    // at least two points, which the index 1 below relies on.
    if (total <= 0.0f) return;
    // Clamped because the Back eases overshoot, and the path has no segment before its start or
    // after its end.
    const float at = math::Clamp01(p) * total;
    std::size_t i = 1;
    while (i + 1 < s->points.size() && s->distances[i] < at) ++i;
    const float length = s->distances[i] - s->distances[i - 1];
    // A segment of no length would divide by zero; 1 picks its end point, which equals its start.
    const float k = length > 0.0f ? (at - s->distances[i - 1]) / length : 1.0f;
    tr->SetPosition(Vector3::LerpUnclamped(s->points[i - 1], s->points[i], k));
  };
  shape.applyExact = [ref, s](bool atEnd) {
    Transform* tr = ref.Get();
    if (!tr || s->points.empty()) return;
    tr->SetPosition(atEnd ? s->points.back() : s->points.front());
  };
  return Curve(t, d, std::move(shape));
}

}  // namespace engine::tween
