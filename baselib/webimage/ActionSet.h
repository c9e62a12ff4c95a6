#pragma once
// A set of callbacks in the order they were added: a delegate equal to one held is not added
// again. Empty or dead delegates are skipped when the set runs.

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace Com::Qarn::AppBase {

template <class... A>
class ActionSet {
 public:
  using Action = engine::Delegate<void(A...)>;

  // False when an equal action is held already.
  bool Add(Action action) {
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return false;
    actions_.push_back(std::move(action));
    return true;
  }
  bool Contains(const Action& action) const {
    return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
  }
  std::size_t Count() const { return actions_.size(); }
  bool Empty() const { return actions_.empty(); }

  // Calls every live action over a copy of the set, in order.
  void Run(A... args) const {
    const std::vector<Action> copy = actions_;
    for (const Action& a : copy)
      if (a.IsAlive()) a(args...);
  }

 private:
  std::vector<Action> actions_;
};

}  // namespace Com::Qarn::AppBase
