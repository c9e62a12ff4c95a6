/*
 * Wraps tween calls so that they hold up when a tween has ended or its owner is gone. The show and
 * hide animations both go through one scale-and-fade routine, which takes its sequence from
 * SafeSequence and so ends with the owning behaviour's object. The canvas group fade stands apart:
 * it returns a plain tween that is not tied to an owner.
 */
#include "game/presentation/ui/TweenExt.h"

#include <utility>

#include "baselib/kits/AppKit.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/UiTweens.h"
#include "game/presentation/ui/DestroyCaller.h"

void TweenExt::SafeKill(const engine::tween::Tween& tween, bool complete) {
  if (!tween.IsActive()) return;
  // The parameter is const, so the kill goes through a copy, which is a handle to the same tween.
  engine::tween::Tween handle = tween;
  handle.Kill(complete);
}

void TweenExt::SafeComplete(const engine::tween::Tween& tween, bool withCallbacks) {
  if (!tween.IsActive()) return;
  engine::tween::Tween handle = tween;
  handle.SafeComplete(withCallbacks);
}

engine::tween::Sequence TweenExt::SafeSequence(engine::Behaviour& mono) {
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  // The lambda holds its own handle, and SafeKill ignores a sequence that has already ended. If
  // the behaviour is not alive, AddCallback registers nothing and the sequence is returned untied.
  DestroyCaller::AddCallback(mono, [sequence] { SafeKill(sequence); });
  return sequence;
}

engine::tween::Tween TweenExt::SetCanvasGroupActiveAnim(engine::ui::CanvasGroup& group, bool active, float time,
                                                        engine::tween::Ease ease,
                                                        std::function<void()> onCompleteAction) {
  engine::tween::Tween fade = engine::tween::Fade(group, active ? 1.0f : 0.0f, time).Ease(ease);
  // Held as a Ref and checked at the end of the fade, since the group may be destroyed while it
  // runs.
  const engine::Ref<engine::ui::CanvasGroup> target(&group);
  if (active) {
    fade.OnComplete([target, onCompleteAction = std::move(onCompleteAction)] {
      if (engine::ui::CanvasGroup* g = target.Get()) g->blocksRaycasts = true;
      if (onCompleteAction) onCompleteAction();
    });
  } else {
    // Switched off before the fade ends, so a group that is fading out no longer takes input.
    group.blocksRaycasts = false;
    fade.OnComplete([onCompleteAction = std::move(onCompleteAction)] {
      if (onCompleteAction) onCompleteAction();
    });
  }
  return fade;
}

engine::tween::Sequence TweenExt::ShowScaleFadeAnim(engine::Behaviour& mono, engine::SceneObject& target,
                                                    float startScaleValue, float endScaleValue, float scaleDuration,
                                                    float startAlphaValue, float endAlphaValue, float alphaDuration,
                                                    engine::tween::Ease easeType) {
  engine::tween::Sequence sequence = SafeSequence(mono);
  auto& group = Com::Qarn::AppBase::AppKit::GetOrAddComponent<engine::ui::CanvasGroup>(target);
  // Start values are written directly before the tweens are made, so a target left half-way by an
  // earlier animation begins from the given scale and alpha.
  group.alpha = startAlphaValue;
  target.SetActive(true);
  target.GetTransform().SetLocalScale({startScaleValue, startScaleValue, startScaleValue});
  sequence.Join(engine::tween::Scale(target.GetTransform(), endScaleValue, scaleDuration).Ease(easeType));
  sequence.Join(engine::tween::Fade(group, endAlphaValue, alphaDuration).Ease(easeType));
  return sequence;
}

engine::tween::Sequence TweenExt::ShowAnim(engine::Behaviour& mono, engine::SceneObject& target, float duration,
                                           engine::tween::Ease easeType) {
  return ShowScaleFadeAnim(mono, target, 0.0f, 1.0f, duration, 0.0f, 1.0f, duration, easeType);
}

engine::tween::Sequence TweenExt::HideAnim(engine::Behaviour& mono, engine::SceneObject& target, float duration,
                                           engine::tween::Ease easeType) {
  // The shared routine activates the target here too, so hiding an inactive object first shows it
  // at full scale and alpha.
  return ShowScaleFadeAnim(mono, target, 1.0f, 0.0f, duration, 1.0f, 0.0f, duration, easeType);
}
