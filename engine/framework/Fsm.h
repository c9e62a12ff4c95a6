#pragma once
// A finite-state machine of an Owner: an ordered list of states, one current, named data.
// Created, updated and destroyed through an FsmContainer.

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/framework/FsmBase.h"
#include "engine/framework/FsmState.h"
#include "engine/log/Debug.h"

namespace engine::fsm {

template <class Owner>
class Fsm final : public FsmBase {
 public:
  using State = FsmState<Owner>;

  Fsm(detail::FsmKey, std::string name, Owner& owner, std::vector<std::unique_ptr<State>> states,
      FsmContainer& container)
      : FsmBase(std::move(name), std::type_index(typeid(Owner)), container), owner_(owner), states_(std::move(states)) {
    types_.reserve(states_.size());
    for (const auto& s : states_) types_.emplace_back(typeid(*s));
  }

  Owner& GetOwner() const { return owner_; }

  // Enters S; once per machine. A state not in the list throws std::logic_error.
  template <class S>
  void Start() {
    Start(std::type_index(typeid(S)));
  }
  void Start(std::type_index type);

  // The state of exactly type S; null when absent or once destroyed.
  template <class S>
  S* GetState() const {
    return dynamic_cast<S*>(FindState(std::type_index(typeid(S))));
  }
  template <class S>
  bool HasState() const {
    return GetState<S>() != nullptr;
  }
  State* CurrentState() const { return IsDestroyed() ? nullptr : current_; }
  std::optional<std::type_index> CurrentStateType() const override {
    if (State* s = CurrentState()) return std::type_index(typeid(*s));
    return std::nullopt;
  }
  std::size_t StateCount() const override { return states_.size(); }

  // Leave of the current state (not shutting down), then S becomes current and is entered, all
  // before the call returns. Changing to the current state re-enters it; a change made inside
  // an enter hook runs at once, nested; one made inside a leave hook is refused with an error.
  // A state not in the list throws std::logic_error; on a destroyed machine nothing happens.
  template <class S>
  void ChangeState() {
    ChangeState(std::type_index(typeid(S)));
  }
  void ChangeState(std::type_index type);

 protected:
  bool HasCurrent() const override { return current_ != nullptr; }
  void UpdateCurrent(float elapseSeconds, float realElapseSeconds) override;
  void RunInitHooks() override;
  void CancelStateLifetimes() override;
  void RunShutdownHooks() override;

 private:
  State* FindState(std::type_index type) const;
  [[noreturn]] void ThrowMissingState(std::type_index type) const;

  template <class F>
  static void Guarded(F&& fn) {
    try {
      fn();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }

  Owner& owner_;
  std::vector<std::unique_ptr<State>> states_;
  std::vector<std::type_index> types_;
  State* current_ = nullptr;
  bool initializing_ = false;
  bool leaving_ = false;
};

template <class Owner>
typename Fsm<Owner>::State* Fsm<Owner>::FindState(std::type_index type) const {
  if (IsDestroyed()) return nullptr;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i] == type) return states_[i].get();
  return nullptr;
}

template <class Owner>
void Fsm<Owner>::ThrowMissingState(std::type_index type) const {
  throw std::logic_error("FSM '" + Name() + "' has no state " + detail::TypeName(type));
}

template <class Owner>
void Fsm<Owner>::Start(std::type_index type) {
  if (IsDestroyed()) return;
  State* next = FindState(type);
  if (!next) ThrowMissingState(type);
  if (initializing_) {
    LogError("cannot start while its states are being initialised");
    return;
  }
  if (current_) {
    LogError("already started; use ChangeState");
    return;
  }
  current_ = next;
  NotifyEnter(type);
  next->OnEnter(*this);
}

template <class Owner>
void Fsm<Owner>::ChangeState(std::type_index type) {
  if (IsDestroyed()) return;
  State* next = FindState(type);
  if (!next) ThrowMissingState(type);
  if (leaving_) {
    LogError("cannot change to " + detail::TypeName(type) + " while leaving " +
             detail::TypeName(std::type_index(typeid(*current_))));
    return;
  }
  if (!current_) {
    LogError("cannot change to " + detail::TypeName(type) + " before the machine is started");
    return;
  }
  State* old = current_;
  struct LeaveScope {
    bool& flag;
    explicit LeaveScope(bool& f) : flag(f) { flag = true; }
    ~LeaveScope() { flag = false; }
  };
  {
    LeaveScope scope(leaving_);
    old->OnLeave(*this, false);
  }
  if (IsDestroyed()) return;  // destroyed by the leave hook
  current_ = next;
  NotifyEnter(type);
  next->OnEnter(*this);
}

template <class Owner>
void Fsm<Owner>::UpdateCurrent(float elapseSeconds, float realElapseSeconds) {
  if (IsDestroyed() || !current_) return;
  current_->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

template <class Owner>
void Fsm<Owner>::RunInitHooks() {
  initializing_ = true;
  for (auto& s : states_) {
    if (IsDestroyed()) break;
    Guarded([&] { s->OnInit(*this); });
  }
  initializing_ = false;
}

template <class Owner>
void Fsm<Owner>::CancelStateLifetimes() {
  for (auto& s : states_) s->lifetime_.Cancel();
}

template <class Owner>
void Fsm<Owner>::RunShutdownHooks() {
  // A state whose leave hook destroyed the machine is not left a second time.
  if (current_ && !leaving_) {
    leaving_ = true;
    Guarded([&] { current_->OnLeave(*this, true); });
    leaving_ = false;
  }
  current_ = nullptr;
  for (auto& s : states_) Guarded([&] { s->OnDestroy(*this); });
}

}  // namespace engine::fsm
