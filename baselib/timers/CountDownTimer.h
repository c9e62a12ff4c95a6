#pragma once
// One count-down in whole seconds of real time, with its listeners (newest first) and an end
// action run once it reaches zero.

#include <functional>
#include <vector>

#include "engine/core/Delegate.h"

namespace Com::Qarn::AppBase {

class CountDownTimer {
 public:
  using Listener = engine::Delegate<void(int)>;

  CountDownTimer(int seconds, Listener listener, std::function<void()> endCallback);

  int TargetTimestamp() const { return targetTimestamp_; }
  int ListenerCount() const { return static_cast<int>(callbackList.size()); }
  int calledSeconds() const { return calledSeconds_; }
  int startTime() const { return startTime_; }

  // Inserts a new listener at the front; unless isInit, calls it at once with the last value.
  void AddAction(Listener listener, bool isInit);
  void RemoveAction(const Listener& listener);
  // The tick: listeners hear each whole-second value once (or now, when forced).
  void NotifyObserver(bool forceUpdate);

 private:
  int targetTimestamp_;
  int startTime_;
  int calledSeconds_;
  std::vector<Listener> callbackList;
  std::function<void()> endCallback;
};

}  // namespace Com::Qarn::AppBase
