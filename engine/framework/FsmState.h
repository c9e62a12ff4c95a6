#pragma once
// A state of a machine owned by an Owner. A state object belongs to one machine for its whole
// life; its fields keep their values between visits.

#include "engine/tasks/CancellationToken.h"

namespace engine::fsm {

template <class Owner>
class Fsm;

template <class Owner>
class FsmState {
 public:
  FsmState() = default;
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;
  virtual ~FsmState() = default;

 protected:
  // Once, when the machine is created (every state, in list order).
  virtual void OnInit(Fsm<Owner>& /*fsm*/) {}
  virtual void OnEnter(Fsm<Owner>& /*fsm*/) {}
  // Once per frame while current.
  virtual void OnUpdate(Fsm<Owner>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  // `isShutdown`: the machine is being destroyed.
  virtual void OnLeave(Fsm<Owner>& /*fsm*/, bool /*isShutdown*/) {}
  // Once, when the machine is destroyed (every state, in list order).
  virtual void OnDestroy(Fsm<Owner>& /*fsm*/) {}

  // Leaves this state and enters S at once, on the caller's stack.
  template <class S>
  void ChangeState(Fsm<Owner>& fsm) {
    fsm.template ChangeState<S>();
  }

  // Cancelled when the machine is destroyed.
  CancellationToken LifetimeToken() const { return lifetime_.Token(); }

 private:
  friend class Fsm<Owner>;

  CancellationTokenSource lifetime_;
};

}  // namespace engine::fsm

#include "engine/framework/Fsm.h"
