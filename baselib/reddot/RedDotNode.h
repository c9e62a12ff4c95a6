#pragma once
// One node of the red-dot tree: its own count, the clamped sum of the changes propagated from
// below, its view and its change callback.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "baselib/reddot/RedDotNodeUI.h"

namespace Com::Qarn::AppBase {

class RedDotNode {
 public:
  using Callback = std::function<void(RedDotNode&)>;

  explicit RedDotNode(std::string_view path);

  // The path split at every '.', empty parts kept.
  const std::vector<std::string>& PathSplit() const { return pathSplit_; }
  int DotNum() const;

  int selfDotNum = 0;
  int childDotNum = 0;
  std::shared_ptr<RedDotNodeUI> nodeUI;
  Callback numChangeFunc;

  // Own count := (own + n when isAdd, else n), at least 0; notifies; returns new - old.
  int SetSelfRedDotNum(int n, bool isAdd);
  // childDotNum := max(0, childDotNum + difference); notifies.
  void SetChildrenRedPointNum(int difference);
  void SetRedDotCallBack(Callback callback, std::shared_ptr<RedDotNodeUI> view);
  void NotifyPointNumChange();
  void Clear();

 private:
  std::vector<std::string> pathSplit_;
};

}  // namespace Com::Qarn::AppBase
