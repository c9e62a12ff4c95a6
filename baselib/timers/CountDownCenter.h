#pragma once
// Named count-downs in whole seconds, ticked once per frame. Several listeners can follow one
// named count-down; a count-down removes itself when it reaches zero.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "baselib/timers/CountDownTimer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

class CountDownCenter : public engine::Behaviour {
 public:
  using Listener = CountDownTimer::Listener;
  static constexpr std::string_view onDayCountDownKey = "one_day_count_down";

  // The most recently created center.
  static engine::Ref<CountDownCenter> DefaultCenter() { return defaultCenter_; }
  static void SetDefaultCenter(engine::Ref<CountDownCenter> center) { defaultCenter_ = std::move(center); }

  // A new count-down under the key (replacing any there, without notice); the listener first
  // hears the first tick.
  void StartCountDown(int seconds, const std::string& key, Listener listener);
  void StopCountDown(const std::string& key);
  void StopAllCountDown();
  // Joins the key's count-down (the listener hears the last value at once), else starts one.
  void JoinCountDown(int seconds, const std::string& key, Listener listener);
  // Leaves the key's count-down; the last listener leaving stops it.
  void ExitCountDown(const std::string& key, const Listener& listener);
  void ForceRefresh(const std::string& key);
  // The count-down to the next day boundary of server time.
  void JoinOnDayCountDown(Listener listener);
  // Leaves it; it keeps running without listeners.
  void ExitOnDayCountDown(const Listener& listener);

  std::shared_ptr<CountDownTimer> Find(std::string_view key) const;
  std::size_t Count() const { return countdownDic.size(); }

 protected:
  void Wake() override;
  void Update() override;

 private:
  static inline engine::Ref<CountDownCenter> defaultCenter_;
  // In the order keys were first added.
  std::vector<std::pair<std::string, std::shared_ptr<CountDownTimer>>> countdownDic;
};

}  // namespace Com::Qarn::AppBase
