#pragma once
// The framework's state-machine component: creates, finds and destroys machines and updates
// every running one once per frame (scaled and real frame delta). Destroyed machines are freed
// after the end-of-frame destroy pass.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/FsmContainer.h"
#include "engine/framework/FsmRef.h"
#include "engine/loop/Engine.h"

namespace engine {

class FsmComponent : public FrameworkComponent {
 public:
  FsmComponent();
  ~FsmComponent() override;

  // See fsm::FsmContainer. A machine whose owner is an engine object is destroyed in its
  // owner's destroy pass.
  template <class Owner>
  fsm::FsmRef<Owner> CreateFsm(std::string name, Owner& owner, std::vector<std::unique_ptr<fsm::FsmState<Owner>>> states) {
    return machines_.CreateFsm<Owner>(std::move(name), owner, std::move(states));
  }
  template <class Owner>
  fsm::FsmRef<Owner> GetFsm(std::string_view name) const {
    return machines_.GetFsm<Owner>(name);
  }
  template <class Owner>
  bool HasFsm(std::string_view name) const {
    return machines_.HasFsm<Owner>(name);
  }
  template <class Owner>
  bool DestroyFsm(const fsm::FsmRef<Owner>& fsm) {
    return machines_.DestroyFsm(fsm);
  }
  template <class Owner>
  bool DestroyFsm(std::string_view name) {
    return machines_.DestroyFsm<Owner>(name);
  }
  std::size_t Count() const { return machines_.Count(); }

  fsm::FsmContainer& Machines() { return machines_; }

 protected:
  void Update() override;
  // Its machines go with it (their hooks run).
  void OnDestroyed() override;

 private:
  void DropCollectHook();

  fsm::FsmContainer machines_;
  Engine* engine_ = nullptr;
  Engine::HookId collectHook_ = 0;
};

}  // namespace engine
