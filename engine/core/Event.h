#pragma once
// Event<A...>: a list of delegates raised together.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;

  // Appends; the same delegate may be added more than once.
  void Add(Handler handler) {
    if (handler.IsEmpty()) return;
    PruneDead();
    handlers_.push_back(std::move(handler));
  }
  // Removes the last entry equal to `handler`; false when there is none.
  bool Remove(const Handler& handler) {
    for (std::size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i] == handler) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

  // Calls every handler of the list as it is now; dead ones are skipped. The first exception
  // propagates and the later handlers are not called.
  void Invoke(A... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h(args...);
  }

  Event& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

 private:
  void PruneDead() {
    std::erase_if(handlers_, [](const Handler& h) { return !h.IsAlive(); });
  }

  std::vector<Handler> handlers_;
};

}  // namespace engine
