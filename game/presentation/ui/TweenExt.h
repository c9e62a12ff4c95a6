#pragma once
// Guarded kill and completion of tweens, a sequence killed with a behaviour's object, and show
// and hide animations of canvas groups and scene objects.

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

class TweenExt {
 public:
  TweenExt() = delete;

  // Kills the tween (completing it first when `complete`) while it is still active.
  static void SafeKill(const engine::tween::Tween& tween, bool complete = false);
  // Completes an active tween at once, its callbacks only `withCallbacks`.
  static void SafeComplete(const engine::tween::Tween& tween, bool withCallbacks = false);
  // A new empty sequence, killed (not completed) when `mono`'s scene object is destroyed.
  static engine::tween::Sequence SafeSequence(engine::Behaviour& mono);
  // Fades the group to 1 (blocking raycasts again at the end) or to 0 (not blocking from now),
  // then runs `onCompleteAction` (may be empty).
  static engine::tween::Tween SetCanvasGroupActiveAnim(engine::ui::CanvasGroup& group, bool active, float time,
                                                       engine::tween::Ease ease,
                                                       std::function<void()> onCompleteAction);
  // Activates `target` at `startScaleValue` and alpha `startAlphaValue` (through its canvas
  // group, added when missing), then scales and fades it together.
  static engine::tween::Sequence ShowScaleFadeAnim(engine::Behaviour& mono, engine::SceneObject& target,
                                                   float startScaleValue, float endScaleValue, float scaleDuration,
                                                   float startAlphaValue, float endAlphaValue, float alphaDuration,
                                                   engine::tween::Ease easeType);
  static engine::tween::Sequence ShowAnim(engine::Behaviour& mono, engine::SceneObject& target, float duration,
                                          engine::tween::Ease easeType);
  // Scale and alpha 1 to 0; the target stays active.
  static engine::tween::Sequence HideAnim(engine::Behaviour& mono, engine::SceneObject& target, float duration,
                                          engine::tween::Ease easeType);
};
