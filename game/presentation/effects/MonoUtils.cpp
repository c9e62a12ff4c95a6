/*
 * Places particle circles in a camp's colour and runs the coin effect from spawn to counter pop. A
 * circle request finds or creates an effect object, and SetFootCircleColor supplies its tint. For
 * a coin, CreatGoldMoney turns a world point into a UI position and hands over to MoveGoldMoney,
 * whose completion callbacks chain hop, flight and AddGoldMoneySequence. The pop handle is kept
 * between calls and shared, so a pop on one counter also ends a pop running on another.
 */
#include "game/presentation/effects/MonoUtils.h"

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/GameClient.h"

engine::tween::Sequence MonoUtils::sequence;

namespace {

// On an engine reset the handle is dropped, so the next pop does not try to complete a sequence
// from before the reset.
const bool kResetHooked = engine::Lifecycle::OnReset([] { MonoUtils::sequence = {}; });

constexpr float kCircleScaleDivisor = 1.5f;
constexpr float kUnderFootHeight = 0.5f;
constexpr float kHopSeconds = 0.4f;
constexpr float kHopPower = 100.0f;
constexpr float kPopScale = 1.2f;
constexpr float kPopSeconds = 0.2f;

void Colour(const engine::SceneObject& effect, const engine::Color& colour) {
  if (engine::Ref<engine::ParticleSystem> particles = effect.GetComponent<engine::ParticleSystem>()) {
    particles->main.startColor = colour;
  }
}

// A new instance of the effect under `parent` at the local position, scaled; none (logged) when
// the template is missing.
engine::Ref<engine::SceneObject> PlaceEffect(const char* address, engine::Transform& parent,
                                             const engine::Vector3& local, float scaleRate) {
  engine::Ref<engine::SceneObject> effect = AssetUtils::XLoadSceneObject(address);
  if (!effect) {
    engine::Debug::LogError(std::string("MonoUtils: no effect template '") + address + "'");
    return {};
  }
  engine::Transform& t = effect->GetTransform();
  t.SetParent(parent, false);
  t.SetLocalPosition(local);
  // A scaleRate of 3 gives 3 / 1.5 = 2 on each axis.
  const float scale = scaleRate / kCircleScaleDivisor;
  t.SetLocalScale({scale, scale, scale});
  return effect;
}

}  // namespace

void MonoUtils::LoadUnitCampCircle(engine::Transform& parent, float scaleRate, int camp_id, bool isFriend) {
  (void)kResetHooked;
  (void)isFriend;
  // A circle from an earlier call is recognised by its name, so a unit that changes camp is
  // recoloured instead of gaining a second circle.
  const std::string reused = std::string(kUnderFoot) + "(Clone)";
  engine::Ref<engine::SceneObject> effect;
  for (int i = 0; i < parent.ChildCount() && !effect; ++i) {
    engine::SceneObject& child = parent.GetChild(i).GetSceneObject();
    if (child.Name() == reused) effect = engine::MakeRef(child);
  }
  if (!effect) effect = PlaceEffect(kUnderFoot, parent, {0.0f, kUnderFootHeight, 0.0f}, scaleRate);
  if (effect) Colour(*effect, SetFootCircleColor(camp_id));
}

engine::Ref<engine::SceneObject> MonoUtils::LoadLatticeCampCircle(engine::Transform& parent, float scaleRate,
                                                                  float height, int camp_id, bool isLeader) {
  engine::Ref<engine::SceneObject> effect =
      PlaceEffect(isLeader ? kLeader : kUnLeader, parent, {0.0f, height, 0.0f}, scaleRate);
  if (!effect) return {};
  const engine::Color colour = SetFootCircleColor(camp_id);
  Colour(*effect, colour);
  if (isLeader && effect->GetTransform().ChildCount() > 0) {
    Colour(effect->GetTransform().GetChild(0).GetSceneObject(), colour);
  }
  return effect;
}

engine::Color MonoUtils::SetFootCircleColor(int camp_id) {
  // Ids wrap around: 7 gives 1, the same colour as camp 1. In C++ the remainder keeps the sign, so
  // -1 lands in the default branch, while -6 gives 0 and red.
  switch (camp_id % 6) {
    case 0:
      return engine::Color::Red();
    case 1:
      return engine::Color{1.0f, 0.0f, 169.0f / 255.0f, 1.0f};
    case 2:
      return engine::Color{0.0f, 1.0f, 1.0f, 1.0f};
    case 3:
      return engine::Color::Yellow();
    case 4:
      return engine::Color::Green();
    case 5:
      return engine::Color::Blue();
    default:
      return engine::Color::White();
  }
}

void MonoUtils::CreatGoldMoney(engine::SceneObject& gold, engine::Vector3 basecamp, engine::Transform& target,
                               std::function<void()> action) {
  const CameraComponent* cameras = GameClient::Camera().Get();
  const engine::Camera* mainCamera = cameras ? cameras->MainCamera().Get() : nullptr;
  const engine::Camera* uiCamera = cameras ? cameras->UICamara().Get() : nullptr;
  if (!mainCamera) engine::Debug::LogWarning("MonoUtils: no main camera; the coin starts at the zero point");
  const engine::Vector3 screen = mainCamera ? mainCamera->WorldToScreen(basecamp) : engine::Vector3{};
  engine::Transform& coin = gold.GetTransform();
  engine::Vector3 world;
  const engine::Ref<engine::Transform> parent = coin.Parent();
  // Only a parent with a UI rectangle can map the screen point; with another parent, with none or
  // after a failed mapping the coin is put at world zero.
  if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(parent.Get())) {
    world =
        engine::ui::RectMath::ScreenToWorldInRect(*rect, {screen.x, screen.y}, uiCamera).value_or(engine::Vector3{});
  }
  coin.SetPosition(world);
  coin.SetLocalScale(engine::Vector3::Zero());
  MoveGoldMoney(coin, target, 0.5f, std::move(action));
}

void MonoUtils::MoveGoldMoney(engine::Transform& chest, engine::Transform& target, float scale,
                              std::function<void()> action) {
  // Flight time is measured before the hop: 1250 local units at 2500 per second take 0.5 s. The
  // hop's offset does not change it.
  const float duration = engine::Vector3::Distance(target.LocalPosition(), chest.LocalPosition()) / kCoinSpeed;
  const int aside = engine::Random::Range(5, 100);
  const int up = engine::Random::Range(5, 45);
  const engine::Vector3 from = chest.LocalPosition();
  const engine::Vector3 hop{from.x - static_cast<float>(aside), from.y + static_cast<float>(up), from.z};
  // The callbacks run later, when either object may be gone, so they hold references and check
  // them before use.
  engine::Ref<engine::Transform> coin = engine::MakeRef(chest);
  engine::Ref<engine::Transform> counter = engine::MakeRef(target);

  engine::tween::Tween jump = engine::tween::JumpLocal(chest, hop, kHopPower, 1, kHopSeconds);
  jump.OnStart([coin] {
    if (engine::Transform* c = coin.Get()) c->SetLocalScale(engine::Vector3::Zero());
  });
  // The jump and the growth share the first 0.4 s and the interval adds another 0.4 s, so the
  // flight starts about 0.8 s after the sequence does.
  engine::tween::NewSequence()
      .Append(jump)
      .Join(engine::tween::Scale(chest, 1.0f, kHopSeconds).Ease(engine::tween::Ease::Linear))
      .Interval(kHopSeconds)
      .LinkTo(chest.GetSceneObject())
      .OnComplete([coin, counter, scale, duration, action = std::move(action)] {
        engine::Transform* c = coin.Get();
        const engine::Transform* t = counter.Get();
        // With the coin or the counter gone there is no flight, and action is not called.
        if (!c || !t) return;
        // x eases out over 90 % of the time while y runs evenly over all of it, which bends the
        // path; for a flight of 0.5 s, x arrives after 0.45 s.
        engine::tween::MoveLocalX(*c, t->LocalPosition().x, 0.9f * duration).Ease(engine::tween::Ease::OutCubic);
        engine::tween::MoveLocalY(*c, t->LocalPosition().y, duration).Ease(engine::tween::Ease::Linear);
        // The scale tween lasts the full flight time, so its end serves as the arrival. action
        // runs before the coin is destroyed, and both references are read afresh after it because
        // it may remove either object.
        engine::tween::Scale(*c, scale, duration).Ease(engine::tween::Ease::Linear).OnComplete([coin, counter, action] {
          if (action) action();
          if (engine::Transform* arrived = coin.Get()) engine::Destroy(arrived->GetSceneObject());
          if (engine::Transform* popped = counter.Get()) AddGoldMoneySequence(*popped);
        });
      });
}

void MonoUtils::AddGoldMoneySequence(engine::Transform& target) {
  // Completing the old pop runs its callback, which puts that counter back to scale 1. Without
  // this, a pop begun at the peak would aim for 1.2 * 1.2 = 1.44.
  if (sequence.IsActive()) sequence.Complete();
  engine::Ref<engine::Transform> counter = engine::MakeRef(target);
  sequence = engine::tween::NewSequence();
  sequence.Append(engine::tween::Scale(target, target.LocalScale() * kPopScale, kPopSeconds))
      .Append(engine::tween::Scale(target, 1.0f, kPopSeconds))
      .LinkTo(target.GetSceneObject())
      .OnComplete([counter] {
        if (engine::Transform* t = counter.Get()) t->SetLocalScale(engine::Vector3::One());
      });
}

void MonoUtils::Describe(engine::TypeBuilder<MonoUtils>& t) {
  t.Base<engine::Behaviour>();
}
