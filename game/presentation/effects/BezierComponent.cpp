/*
 * Pools curve movers and steps the running ones. StartBezier takes an idle mover or makes one and
 * wraps the caller's callback, so that the end of the curve first returns the mover to the idle
 * list. Callbacks may start further movers while Update is still looping.
 */
#include "game/presentation/effects/BezierComponent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Lifecycle.h"

engine::Ref<BezierComponent> BezierComponent::_instance;

namespace {

const bool kResetHooked = engine::Lifecycle::OnReset([] { BezierComponent::_instance = nullptr; });

}  // namespace

void BezierComponent::Wake() {
  (void)kResetHooked;
  _instance = engine::MakeRef(*this);
}

// A mover that is not in the active list is stopped but not pushed again, so it cannot be idle
// twice and go to two callers.
void BezierComponent::Retire(const std::shared_ptr<Bezier>& mover) {
  mover->isStart = false;
  auto found = std::find(activeBezier.begin(), activeBezier.end(), mover);
  if (found == activeBezier.end()) return;
  activeBezier.erase(found);
  idleBezier.push_back(mover);
}

std::shared_ptr<Bezier> BezierComponent::StartBezier(engine::Transform& transform, bool use3P, float duration,
                                                     const engine::Vector3& pos1, const engine::Vector3& pos2,
                                                     const engine::Vector3& pos3, std::function<void()> callBack) {
  std::shared_ptr<Bezier> mover;
  if (idleBezier.empty()) {
    mover = std::make_shared<Bezier>();
  } else {
    mover = std::move(idleBezier.back());
    idleBezier.pop_back();
  }
  activeBezier.push_back(mover);
  engine::Ref<BezierComponent> self = engine::MakeRef(*this);
  // The mover stores this callback itself; a shared pointer in it would keep the mover alive
  // forever.
  std::weak_ptr<Bezier> weak = mover;
  mover->Init(engine::MakeRef(transform), use3P, duration, pos1, pos2, pos3,
              [self, weak, callBack = std::move(callBack)] {
                if (BezierComponent* owner = self.Get()) {
                  if (std::shared_ptr<Bezier> finished = weak.lock()) owner->Retire(finished);
                }
                if (callBack) callBack();
              });
  mover->Start();
  // Bezier::OnUpdate steps only while t < duration, so such a mover would never finish there.
  if (!(duration > 0.0f)) {
    transform.SetPosition(pos3);
    const std::function<void()> complete = mover->completeCallBack;
    complete();
  }
  return mover;
}

void BezierComponent::Update() {
  // Backwards, because retiring entry i shifts only the entries after it.
  for (std::size_t i = activeBezier.size(); i-- > 0;) {
    if (i >= activeBezier.size()) continue;
    std::shared_ptr<Bezier> mover = activeBezier[i];
    if (!mover->transform) {
      Retire(mover);
      continue;
    }
    mover->OnUpdate();
  }
}

void BezierComponent::Describe(engine::TypeBuilder<BezierComponent>& t) {
  t.Base<engine::Behaviour>();
}
