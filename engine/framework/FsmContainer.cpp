/*
 * Owns the machines and walks them through update, destruction and freeing. Destroying only moves
 * a machine from the live list to a waiting list, because the call may come from one of its own
 * hooks; CollectDestroyed frees it later, outside any update.
 */
#include "engine/framework/FsmContainer.h"

#include <algorithm>
#include <exception>

namespace engine::fsm {

FsmContainer::~FsmContainer() {
  DestroyAll();
  // A nonzero count would make CollectDestroyed refuse to free.
  walking_ = 0;
  CollectDestroyed();
}

FsmBase* FsmContainer::Find(std::type_index owner, std::string_view name) const {
  auto it = byKey_.find(Key(owner, std::string(name)));
  return it == byKey_.end() ? nullptr : it->second;
}

void FsmContainer::ThrowBadStates(const std::string& name, const std::string& why) {
  throw std::logic_error("FSM '" + name + "' " + why);
}

bool FsmContainer::Destroy(FsmBase& fsm) {
  if (fsm.destroyed_) return false;
  if (fsm.container_ != this) {
    Debug::LogError("FSM '" + fsm.Name() + "' belongs to another container");
    return false;
  }
  // Set before the hooks run, so a nested Destroy on this machine returns false.
  fsm.destroyed_ = true;
  fsm.link_->fsm = nullptr;
  auto key = byKey_.find(Key(fsm.ownerType_, fsm.name_));
  if (key != byKey_.end() && key->second == &fsm) byKey_.erase(key);
  auto it = std::find_if(live_.begin(), live_.end(), [&](const auto& m) { return m.get() == &fsm; });
  if (it != live_.end()) {
    destroyed_.push_back(std::move(*it));
    live_.erase(it);
  }
  fsm.Shutdown();
  return true;
}

void FsmContainer::DestroyAll() {
  // Oldest first; machines created by destroy hooks go too.
  while (!live_.empty()) Destroy(*live_.front());
}

void FsmContainer::Update(float elapseSeconds, float realElapseSeconds) {
  if (walking_ > 0) {
    Debug::LogError("FSM update called from inside a machine update; ignored");
    return;
  }
  snapshot_.clear();
  // Hooks may change the live list, so the walk uses a copy; machines created meanwhile wait for
  // the next update.
  for (const auto& m : live_) snapshot_.push_back(m.get());
  ++walking_;
  for (FsmBase* m : snapshot_) {
    if (m->IsDestroyed()) continue;
    try {
      m->UpdateCurrent(elapseSeconds, realElapseSeconds);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  --walking_;
  snapshot_.clear();
}

std::size_t FsmContainer::CollectDestroyed() {
  if (walking_ > 0) return 0;
  const std::size_t n = destroyed_.size();
  // Emptied through a local, so destructors can add to the member list.
  auto freed = std::move(destroyed_);
  destroyed_.clear();
  freed.clear();  // states' destructors may destroy or create machines
  return n;
}

}  // namespace engine::fsm
