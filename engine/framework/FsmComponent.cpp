/*
 * Drives the machines once per frame and frees destroyed ones from an engine phase hook.
 */
#include "engine/framework/FsmComponent.h"

#include "engine/time/Time.h"

namespace engine {

FsmComponent::FsmComponent() {
  engine_ = Engine::Current();
  if (engine_) {
    collectHook_ = engine_->AddPhaseHook(FramePhase::AfterDestroyPass, [this] { machines_.CollectDestroyed(); });
  }
}

// The hook captures this, so it must be gone before the component is.
FsmComponent::~FsmComponent() { DropCollectHook(); }

void FsmComponent::DropCollectHook() {
  if (engine_ && collectHook_ != 0) engine_->RemovePhaseHook(collectHook_);
  collectHook_ = 0;
}

void FsmComponent::Update() { machines_.Update(Time::Delta(), Time::UnscaledDelta()); }

void FsmComponent::OnDestroyed() { machines_.DestroyAll(); }

}  // namespace engine
