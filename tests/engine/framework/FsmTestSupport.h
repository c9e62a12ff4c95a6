#pragma once
// Test states that record every hook into their owner's trace, with pluggable actions.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/framework/FsmContainer.h"
#include "engine/log/FloatText.h"
#include "engine/tasks/CancellationToken.h"
#include "tests/engine/framework/LogCapture.h"

namespace engine::fsmtest {

// A plain owner: hooks append "<tag><state>.<hook>" to `trace`.
struct Owner {
  std::vector<std::string>& trace;
  std::string tag;
};

// An owner whose lifetime token destroys its machines; the token is cancelled when it goes.
struct WatchedOwner {
  WatchedOwner(std::vector<std::string>& t, std::string g) : trace(t), tag(std::move(g)) {}
  WatchedOwner(const WatchedOwner&) = delete;
  WatchedOwner& operator=(const WatchedOwner&) = delete;
  ~WatchedOwner() { lifetime.Cancel(); }
  CancellationToken LifetimeToken() const { return lifetime.Token(); }

  std::vector<std::string>& trace;
  std::string tag;
  CancellationTokenSource lifetime;
};

template <class O>
class Recorder : public fsm::FsmState<O> {
 public:
  using Machine = fsm::Fsm<O>;

  explicit Recorder(std::string name) : name_(std::move(name)) {}

  std::function<void(Machine&)> onInit, onEnter, onUpdate, onDestroy;
  std::function<void(Machine&, bool)> onLeave;

  using fsm::FsmState<O>::LifetimeToken;
  template <class S>
  void Change(Machine& m) {
    this->template ChangeState<S>(m);
  }
  const std::string& StateName() const { return name_; }

 protected:
  void OnInit(Machine& m) override {
    Log(m, "init");
    if (onInit) onInit(m);
  }
  void OnEnter(Machine& m) override {
    Log(m, "enter");
    if (onEnter) onEnter(m);
  }
  void OnUpdate(Machine& m, float elapse, float realElapse) override {
    Log(m, "update " + FloatText(elapse) + " " + FloatText(realElapse));
    if (onUpdate) onUpdate(m);
  }
  void OnLeave(Machine& m, bool isShutdown) override {
    Log(m, isShutdown ? "leave shutdown" : "leave");
    if (onLeave) onLeave(m, isShutdown);
  }
  void OnDestroy(Machine& m) override {
    Log(m, "destroy");
    if (onDestroy) onDestroy(m);
  }

 private:
  void Log(Machine& m, const std::string& what) {
    m.GetOwner().trace.push_back(m.GetOwner().tag + name_ + "." + what);
  }

  std::string name_;
};

template <class O>
struct StateA : Recorder<O> {
  StateA() : Recorder<O>("A") {}
};
template <class O>
struct StateB : Recorder<O> {
  StateB() : Recorder<O>("B") {}
};
template <class O>
struct StateC : Recorder<O> {
  StateC() : Recorder<O>("C") {}
};
template <class O>
struct StateDead : Recorder<O> {
  StateDead() : Recorder<O>("Dead") {}
};
// Never put into a machine.
template <class O>
struct StateMissing : Recorder<O> {
  StateMissing() : Recorder<O>("Missing") {}
};

template <class O>
using StateList = std::vector<std::unique_ptr<fsm::FsmState<O>>>;

// Appends a new S to the list and returns it, so that a test can plug in actions first.
template <template <class> class S, class O>
S<O>* Add(StateList<O>& list) {
  auto state = std::make_unique<S<O>>();
  S<O>* raw = state.get();
  list.push_back(std::move(state));
  return raw;
}

}  // namespace engine::fsmtest
