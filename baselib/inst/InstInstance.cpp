/*
 * Creates one driver object and swaps the instantiator on each Init; the driver's Update advances
 * whichever is current.
 */
#include "baselib/inst/InstInstance.h"

#include "engine/core/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace Qarn::Inst {

void InstInstance::Init(int peakLoad, std::shared_ptr<LoadPipeline> lp) {
  // A static initialiser, so the reset hook is registered once however often Init runs.
  static const bool hooked = engine::Lifecycle::OnReset([] {
    instance.reset();
    driver_ = nullptr;
  });
  (void)hooked;
  if (!driver_) {
    engine::Ref<engine::SceneObject> host = engine::SceneObject::Create("InstInstance");
    driver_ = engine::Ref<InstInstance>(&host->AddComponent<InstInstance>());
    engine::Scenes::KeepAcrossSceneLoads(*host);
  }
  instance = std::make_shared<Instantiator>(peakLoad, std::move(lp));
}

void InstInstance::RegisterLoadedEvent(engine::Delegate<void(std::string, engine::Ref<engine::SceneObject>)> handler) {
  // Needs Init first. Handlers belong to the current instantiator, so a later Init starts without
  // them.
  instance->onAssetLoaded.Add(std::move(handler));
}

void InstInstance::Update() {
  if (instance) instance->Process();
}

}  // namespace Qarn::Inst
