/*
 * Builds short tweens for units and UI images and hands them to the engine's tween system, which
 * then drives them. Unit moves return nothing and report their end through a callback, whereas
 * ChangeValue and the image effects return the tween so that the caller can stop it. The breathing
 * light and the cooling strip are built on ChangeValue and keep their handles in static state,
 * where the matching Close call finds and kills them.
 */
#include "game/presentation/effects/TweenUtils.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/render/GpuAnimationPlayer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/UiTweens.h"
#include "game/presentation/ui/UIUtil.h"

std::unordered_map<engine::InstanceId, TweenUtils::BreathingLight> TweenUtils::breathingLightTweenDic;
engine::tween::Tween TweenUtils::coolingStripTweenerCore;

namespace {

using UIGeneralModule::Util::UIUtil;

// The comma operator makes the value true whatever OnReset returns; the call is there for its
// effect of registering the reset.
const bool kResetHooked = (engine::Lifecycle::OnReset([] {
                             TweenUtils::breathingLightTweenDic.clear();
                             TweenUtils::coolingStripTweenerCore = {};
                           }),
                           true);

constexpr float kBreathLow = 0.1f;
constexpr float kBreathSeconds = 0.3f;

// The point at t in [0, 1] of the uniform Catmull-Rom segment from p1 to p2.
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float t) {
  // The weights cancel at the ends: t = 0 leaves p1 * 2 * 0.5 = p1, and at t = 1 the p0, p1 and p3
  // terms sum to zero, leaving p2.
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// Calling an empty std::function throws, so an absent callback is replaced by one that does
// nothing.
std::function<void()> OrNothing(std::function<void()> action) {
  return action ? std::move(action) : [] {};
}

}  // namespace

std::vector<engine::Vector3> TweenUtils::PathPoints(const engine::Vector3& start,
                                                    const std::vector<engine::Vector3>& paths, PathType pathType) {
  std::vector<engine::Vector3> knots;
  knots.reserve(paths.size() + 1);
  knots.push_back(start);
  knots.insert(knots.end(), paths.begin(), paths.end());
  if (pathType != PathType::CatmullRom || knots.size() < 2) return knots;
  std::vector<engine::Vector3> points{start};
  const std::size_t last = knots.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    // The curve needs a neighbour on both sides of the segment; at the two ends of the path the
    // end knot stands in for the missing one.
    const engine::Vector3& p0 = knots[i == 0 ? 0 : i - 1];
    const engine::Vector3& p3 = knots[i + 1 == last ? last : i + 2];
    // k starts at 1 because the point at k = 0 is already there, as the start or as the end of the
    // previous segment. Three points in paths thus give 1 + 3 * 10 = 31 points.
    for (int k = 1; k <= kPathResolution; ++k) {
      // The last sample copies the knot itself, so rounding cannot move the path off the given
      // points.
      points.push_back(k == kPathResolution ? knots[i + 1]
                                            : CatmullRom(p0, knots[i], knots[i + 1], p3,
                                                         static_cast<float>(k) / static_cast<float>(kPathResolution)));
    }
  }
  return points;
}

void TweenUtils::UnitJumpCurve(engine::Transform& transform, const std::vector<engine::Vector3>& paths, float duration,
                               PathType pathType, PathMode pathMode, std::function<void()> actionMethod) {
  (void)pathMode;
  // PathPoints returns the start even for an empty path, so there is a first element to erase.
  std::vector<engine::Vector3> points = PathPoints(transform.Position(), paths, pathType);
  points.erase(points.begin());  // the path tween starts from where the transform is
  engine::tween::Path(transform, std::move(points), duration)
      .Ease(engine::tween::Ease::Linear)
      .OnComplete(OrNothing(std::move(actionMethod)));
}

void TweenUtils::UnitMoveTo(engine::Transform& transform, engine::Vector3 targetPosition, float duration,
                            engine::tween::Ease ease, std::function<void()> actionMethod) {
  engine::tween::Move(transform, targetPosition, duration).Ease(ease).OnComplete(OrNothing(std::move(actionMethod)));
}

void TweenUtils::JumpTweenAnimation(engine::Transform& unitTransform, float horizontalDistance, float jumpHeight,
                                    float duration, std::function<void()> finishCall) {
  // The landing point is fixed here; turning the unit during the jump does not change it.
  const engine::Vector3 end = unitTransform.Position() + unitTransform.Forward() * horizontalDistance;
  engine::Ref<engine::Transform> unit = engine::MakeRef(unitTransform);
  engine::tween::Jump(unitTransform, end, jumpHeight, 1, duration)
      .Ease(engine::tween::Ease::InOutQuad)
      .OnComplete([unit, finishCall = std::move(finishCall)] {
        // The kill comes before finishCall, so that tweens finishCall starts on the unit are not
        // killed with the old ones.
        if (const engine::Transform* t = unit.Get()) engine::tween::KillByTarget(*t, false);
        if (finishCall) finishCall();
      });
}

void TweenUtils::UnitAnimation(const engine::SceneObject& unitObj, std::string_view animationType) {
  const engine::Transform& root = unitObj.GetTransform();
  // The count is checked first because child 0 need not exist; a missing child and a missing
  // player end in the same warning.
  engine::Ref<engine::GpuAnimationPlayer> player = root.ChildCount() > 0
                                                       ? root.GetChild(0).GetComponent<engine::GpuAnimationPlayer>()
                                                       : engine::Ref<engine::GpuAnimationPlayer>();
  if (!player) {
    engine::Debug::LogWarning("TweenUtils: '" + unitObj.Name() + "' has no animation player on its first child");
    return;
  }
  player->Play(std::string(animationType));
}

engine::tween::Tween TweenUtils::ChangeValue(float startValue, float endValue, float duration, int isLoops,
                                             engine::tween::LoopType loopType, std::function<void(float)> action) {
  // Getter and setter share this float on the heap, since both outlive the call. The setter stores
  // the value before passing it on.
  auto value = std::make_shared<float>(startValue);
  return engine::tween::To([value] { return *value; },
                           [value, action = std::move(action)](float v) {
                             *value = v;
                             if (action) action(v);
                           },
                           endValue, duration)
      .Loops(isLoops, loopType);
}

void TweenUtils::OpenBreathingLight(const engine::Ref<engine::ui::Image>& image) {
  (void)kResetHooked;
  engine::ui::Image* target = image.Get();
  if (!target) return;
  // Entries of destroyed images are dropped here, so the map does not keep growing with images
  // that were never closed.
  std::erase_if(breathingLightTweenDic, [](const auto& entry) { return !entry.second.image; });
  if (breathingLightTweenDic.contains(target->Id())) return;
  // The colour is read once and its r, g and b are written back at each step, so a tint set while
  // the light breathes is overwritten.
  const engine::Color colour = target->color;
  engine::tween::Tween tween =
      ChangeValue(1.0f, kBreathLow, kBreathSeconds, -1, engine::tween::LoopType::Yoyo, [image, colour](float alpha) {
        if (engine::ui::Image* i = image.Get()) {
          i->color = engine::Color{colour.r, colour.g, colour.b, alpha};
        }
      });
  tween.LinkTo(*target);
  breathingLightTweenDic[target->Id()] = BreathingLight{image, tween};
}

void TweenUtils::CloseBreathingLight(const engine::Ref<engine::ui::Image>& image) {
  if (breathingLightTweenDic.empty() || !image.IsSet()) return;
  auto found = breathingLightTweenDic.find(image.Id());
  if (found == breathingLightTweenDic.end()) return;
  UIUtil::SetUiAlpha(image, 1.0f);
  // The tween is killed through the map entry, so this must come before the erase, which
  // invalidates it.
  found->second.tween.Kill(false);
  breathingLightTweenDic.erase(found);
}

void TweenUtils::OpenItemCoolingStrip(const engine::Ref<engine::ui::Image>& image, float productionTime) {
  engine::ui::Image* target = image.Get();
  if (!target) return;
  UIUtil::SetUiActive(image, true);
  engine::tween::Tween tween =
      ChangeValue(1.0f, 0.0f, productionTime, -1, engine::tween::LoopType::Restart, [image](float fill) {
        if (engine::ui::Image* i = image.Get()) i->SetFillAmount(fill);
      });
  tween.LinkTo(*target);
  coolingStripTweenerCore = tween;
}

void TweenUtils::CloseItemCoolingStrip(const engine::Ref<engine::ui::Image>& image) {
  UIUtil::SetUiActive(image, false);
  coolingStripTweenerCore.Kill(false);
}

// With endless loops the tween does not complete by itself, so action is then not reached.
engine::tween::Tween TweenUtils::ImageScaleEffect(engine::Transform& tran, float endValue, float duration, int isLoops,
                                                  engine::tween::LoopType loopType, std::function<void()> action) {
  return engine::tween::Scale(tran, endValue, duration)
      .Loops(isLoops, loopType)
      .OnComplete(OrNothing(std::move(action)));
}

engine::tween::Tween TweenUtils::ImageJumpEffect(engine::ui::RectTransform& tran, float endValue, float duration,
                                                 int isLoops, engine::tween::LoopType loopType,
                                                 std::function<void()> action) {
  return engine::tween::AnchorPosY(tran, endValue, duration)
      .Loops(isLoops, loopType)
      .OnComplete(OrNothing(std::move(action)));
}

void TweenUtils::KillTween(const engine::tween::Tween& tween) {
  engine::tween::Tween handle = tween;
  handle.Kill(false);
}
