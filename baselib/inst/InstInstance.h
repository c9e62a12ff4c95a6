#pragma once
// The static facade of the instantiation queue and the behaviour that drives it every frame.

#include <memory>
#include <string>
#include <vector>

#include "baselib/inst/Instantiator.h"
#include "baselib/inst/LoadPipeline.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Qarn::Inst {

class InstInstance : public engine::Behaviour {
 public:
  static inline std::shared_ptr<Instantiator> instance;

  // Makes the driver object "InstInstance" (kept across scene loads) and a new instantiator. A
  // later call replaces the instantiator and keeps the driver, so Process still runs once a frame.
  static void Init(int peakLoad, std::shared_ptr<LoadPipeline> lp);
  static void RegisterLoadedEvent(engine::Delegate<void(std::string, engine::Ref<engine::SceneObject>)> handler);

  template <class T>
  static engine::Task<bool> Preload(std::vector<std::string> addresses, engine::CancellationToken token) {
    return instance->Preload<T>(std::move(addresses), std::move(token));
  }
  template <class T, class... A>
  static auto Instantiate(A&&... args) {
    return instance->Instantiate<T>(std::forward<A>(args)...);
  }
  template <class T>
  static void Recycle(const engine::Ref<T>& object) {
    instance->Recycle(object);
  }
  template <class T>
  static void Recycle(const std::vector<engine::Ref<T>>* objects) {
    instance->Recycle(objects);
  }
  static void Close() { instance->Close(); }

 protected:
  void Update() override;

 private:
  static inline engine::Ref<InstInstance> driver_;
};

}  // namespace Qarn::Inst
