#pragma once
// Runs the start pass and the per-frame hooks of behaviours, by (ExecutionOrder, creation order).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/log/CurrentOf.h"

namespace engine {

class Behaviour;

class BehaviourRunner : public CurrentOf<BehaviourRunner> {
 public:
  BehaviourRunner() = default;
  BehaviourRunner(const BehaviourRunner&) = delete;
  BehaviourRunner& operator=(const BehaviourRunner&) = delete;

  // Asks for Start in the next start pass (no effect once started).
  void QueueStart(Behaviour& behaviour);
  // Starts every queued behaviour still enabled on an active object, and those queued by their
  // Starts; the started ones join the per-frame hooks.
  void RunStartPass();

  // One per-frame hook over the started behaviours; those started by a later pass wait.
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();

  // Forgets destroyed behaviours; runs before their memory is freed.
  void Purge();
  void Clear();

  // Started behaviours that get this hook (dead ones until the next Purge).
  std::size_t UpdateCount() const { return update_.size(); }
  std::size_t QueuedCount() const { return pending_.size(); }

 private:
  template <void (Behaviour::*Hook)()>
  void Dispatch(const std::vector<Behaviour*>& list);
  static void MergeInto(std::vector<Behaviour*>& list, const std::vector<Behaviour*>& started, std::uint8_t hook);

  std::vector<Behaviour*> pending_;
  // Started behaviours per hook they override, in run order.
  std::vector<Behaviour*> fixed_;
  std::vector<Behaviour*> update_;
  std::vector<Behaviour*> late_;
};

}  // namespace engine
