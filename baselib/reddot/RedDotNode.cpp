/*
 * Holds one node's own and child counts and pushes their sum to its view, then its callback. The
 * setters store first and notify afterwards, even when the number is unchanged, so a newly
 * attached view is filled at once.
 */
#include "baselib/reddot/RedDotNode.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Com::Qarn::AppBase {
namespace {

// Sum of two counts, at least 0 and at most the largest int.
int ClampedSum(int a, int b) {
  // Added in 64 bits, since two large ints could overflow before the clamp.
  std::int64_t sum = std::int64_t{a} + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace

RedDotNode::RedDotNode(std::string_view path) {
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = path.find('.', start);
    pathSplit_.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
}

int RedDotNode::DotNum() const { return ClampedSum(selfDotNum, childDotNum); }

int RedDotNode::SetSelfRedDotNum(int n, bool isAdd) {
  int old = selfDotNum;
  selfDotNum = isAdd ? ClampedSum(old, n) : std::max(0, n);
  NotifyPointNumChange();
  // The change after clamping: adding -5 to 2 stores 0 and returns -2, so ancestors lose only what
  // this node lost.
  return selfDotNum - old;
}

void RedDotNode::SetChildrenRedPointNum(int difference) {
  childDotNum = ClampedSum(childDotNum, difference);
  NotifyPointNumChange();
}

void RedDotNode::SetRedDotCallBack(Callback callback, std::shared_ptr<RedDotNodeUI> view) {
  numChangeFunc = std::move(callback);
  nodeUI = std::move(view);
  NotifyPointNumChange();
}

void RedDotNode::NotifyPointNumChange() {
  if (nodeUI) nodeUI->UpdateUI(DotNum());
  if (numChangeFunc) numChangeFunc(*this);
}

void RedDotNode::Clear() {
  // The counts stay as they are and the callback is not run.
  if (nodeUI) nodeUI->UpdateUI(0);
}

}  // namespace Com::Qarn::AppBase
