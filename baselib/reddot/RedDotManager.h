#pragma once
// Red-dot notification tree over dot-separated paths: a node shows its own count plus the counts
// of every node below it, so a count set on a leaf lights every ancestor.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "baselib/reddot/RedDotNode.h"
#include "baselib/reddot/RedDotNodeUI.h"

namespace Com::Qarn::AppBase {

class RedDotManager {
 public:
  using OnPointNumChange = std::function<void(RedDotNode&)>;

  // Makes sure the node exists, sets its callback and view and notifies it at once.
  void SetRedDotNodeCallback(std::string_view path, OnPointNumChange callback, std::shared_ptr<RedDotNodeUI> view);
  // Sets the node's own count (added when isAdd), notifies it, and propagates a change up.
  void SetInvoke(std::string_view path, int n, bool isAdd);
  // Creates a node for the path when there is none; returns it.
  RedDotNode& CheckRedDotNode(std::string_view path);
  // Adds the difference to the child count of every ancestor, nearest first.
  void UpdateParentRdNums(const std::vector<std::string>& parts, int difference);
  // Tells every view the count 0, then removes all nodes.
  void ResetData();

  // The node of a path, or null.
  RedDotNode* Find(std::string_view path) const;

 private:
  // Nodes are shared so that one stays alive while it notifies, even if a callback resets the tree.
  std::shared_ptr<RedDotNode> Ensure(std::string_view path);

  std::unordered_map<std::string, std::shared_ptr<RedDotNode>> nodeDict;
  std::vector<std::shared_ptr<RedDotNode>> creationOrder_;
};

}  // namespace Com::Qarn::AppBase
