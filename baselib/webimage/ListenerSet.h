#pragma once
// The listeners of one download, each held once, in the order they joined. The set does not own
// them: a listener leaves it (Remove) before it goes away.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Com::Qarn::AppBase {

template <class I>
class ListenerSet {
 public:
  // False for null or a listener held already.
  bool Add(I* listener) {
    if (listener == nullptr || Contains(listener)) return false;
    listeners_.push_back(listener);
    return true;
  }
  bool Remove(I* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }
  bool Contains(const I* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
  }
  std::size_t Count() const { return listeners_.size(); }
  const std::vector<I*>& Items() const { return listeners_; }

 private:
  std::vector<I*> listeners_;
};

}  // namespace Com::Qarn::AppBase
