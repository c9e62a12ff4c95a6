/*
 * Works out the remaining time from the real-time clock at each tick instead of counting ticks, so
 * slow frames cause no drift. The last reported value decides whether a tick is news to the
 * listeners.
 */
#include "baselib/timers/CountDownTimer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/time/Time.h"

namespace Com::Qarn::AppBase {
namespace {

int WholeRealSeconds() {
  std::int64_t s = engine::Time::RealSinceStartupMicros() / 1'000'000;
  return static_cast<int>(std::min<std::int64_t>(s, std::numeric_limits<int>::max()));
}

int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The last value starts one above the duration so that the first tick counts as a change: for 5
// seconds it is 6, and a tick within the same second computes 5 and notifies.
CountDownTimer::CountDownTimer(int seconds, Listener listener, std::function<void()> endAction)
    : targetTimestamp_(seconds),
      startTime_(WholeRealSeconds()),
      calledSeconds_(ClampToInt(std::int64_t{seconds} + 1)),
      endCallback(std::move(endAction)) {
  AddAction(std::move(listener), true);
}

void CountDownTimer::AddAction(Listener listener, bool isInit) {
  if (std::find(callbackList.begin(), callbackList.end(), listener) != callbackList.end()) return;
  callbackList.insert(callbackList.begin(), listener);
  if (!isInit) listener(calledSeconds_);
}

void CountDownTimer::RemoveAction(const Listener& listener) {
  auto it = std::find(callbackList.begin(), callbackList.end(), listener);
  if (it != callbackList.end()) callbackList.erase(it);
}

void CountDownTimer::NotifyObserver(bool forceUpdate) {
  // For 5 seconds started at second 100, second 103 gives 5 + 100 - 103 = 2. The sum is done in 64
  // bits because it could overflow an int.
  std::int64_t remaining = std::int64_t{targetTimestamp_} + startTime_ - WholeRealSeconds();
  if (remaining >= calledSeconds_ && !forceUpdate) return;
  calledSeconds_ = remaining < 0 ? 0 : ClampToInt(remaining);
  // The end action comes before the listeners, so one that hears 0 can start a new count-down
  // under the same key without having it erased.
  if (remaining <= 0 && endCallback) endCallback();
  // Oldest first; the list is read again at each step, so a listener may remove itself.
  for (std::size_t i = callbackList.size(); i-- > 0;) {
    if (i >= callbackList.size()) continue;
    // The copy keeps the delegate valid if the call removes it from the list.
    Listener listener = callbackList[i];
    if (!listener.IsEmpty()) listener(calledSeconds_);
  }
  if (calledSeconds_ == 0) callbackList.clear();
}

}  // namespace Com::Qarn::AppBase
