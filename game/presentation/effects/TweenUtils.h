#pragma once
// Effect tweens: unit moves along paths, straight and in one jump, a GPU animation by name, float
// value tweens, the breathing light of an image (alpha pulse), the cooling strip (fill amount),
// image scale and bob, and a guarded kill. All run in game time; a tween of a destroyed object
// ends quietly.

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/effects/PathMode.h"
#include "game/presentation/effects/PathType.h"

class TweenUtils {
 public:
  TweenUtils() = delete;

  // Points computed per curved segment of a path.
  static constexpr int kPathResolution = 10;

  struct BreathingLight {
    engine::Ref<engine::ui::Image> image;
    engine::tween::Tween tween;
  };
  // The breathing tween of each image, by the image's instance id.
  static std::unordered_map<engine::InstanceId, BreathingLight> breathingLightTweenDic;
  // The cooling-strip tween started last.
  static engine::tween::Tween coolingStripTweenerCore;

  // Along the path from the transform's position through `paths`, linear ease; the mode only
  // concerns turning along the path, which this move does not do.
  static void UnitJumpCurve(engine::Transform& transform, const std::vector<engine::Vector3>& paths, float duration,
                            PathType pathType, PathMode pathMode, std::function<void()> actionMethod);
  // World move to the target with the ease.
  static void UnitMoveTo(engine::Transform& transform, engine::Vector3 targetPosition, float duration,
                         engine::tween::Ease ease, std::function<void()> actionMethod);
  // One jump of `jumpHeight` to the point `horizontalDistance` ahead along the forward axis
  // (in-out quad); at its end every tween of the transform is killed, then `finishCall` runs.
  static void JumpTweenAnimation(engine::Transform& unitTransform, float horizontalDistance, float jumpHeight,
                                 float duration, std::function<void()> finishCall);
  // Plays the animation on the GPU animation player of the object's first child.
  static void UnitAnimation(const engine::SceneObject& unitObj, std::string_view animationType);
  // A float from startValue to endValue, each value passed to `action`; loops 0 and 1 play once,
  // -1 for ever.
  static engine::tween::Tween ChangeValue(float startValue, float endValue, float duration, int isLoops,
                                          engine::tween::LoopType loopType, std::function<void(float)> action);
  // The image's alpha pulses between 1 and 0.1 (0.3 s each way) until closed; an image that
  // already breathes is left as it is.
  static void OpenBreathingLight(const engine::Ref<engine::ui::Image>& image);
  // Alpha back to 1 and the pulse ended; nothing for an image that does not breathe.
  static void CloseBreathingLight(const engine::Ref<engine::ui::Image>& image);
  // Shows the image and empties its fill from 1 to 0 over productionTime, again and again.
  static void OpenItemCoolingStrip(const engine::Ref<engine::ui::Image>& image, float productionTime);
  // Hides the image and kills the last cooling-strip tween without completing it.
  static void CloseItemCoolingStrip(const engine::Ref<engine::ui::Image>& image);
  static engine::tween::Tween ImageScaleEffect(engine::Transform& tran, float endValue, float duration, int isLoops,
                                               engine::tween::LoopType loopType, std::function<void()> action);
  // The anchored y to endValue with the loops; the started tween.
  static engine::tween::Tween ImageJumpEffect(engine::ui::RectTransform& tran, float endValue, float duration,
                                              int isLoops, engine::tween::LoopType loopType,
                                              std::function<void()> action);
  // Kills without completing; a default or finished handle is ignored.
  static void KillTween(const engine::tween::Tween& tween);

  // The points a path of that type passes, the start first.
  static std::vector<engine::Vector3> PathPoints(const engine::Vector3& start,
                                                 const std::vector<engine::Vector3>& paths, PathType pathType);
};
