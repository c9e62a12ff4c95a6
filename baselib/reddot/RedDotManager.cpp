/*
 * Keeps red-dot nodes by path, creates them on demand and carries a change in a node's own count
 * up to its ancestors. SetInvoke takes the actual change from the node and passes it with the
 * split path to UpdateParentRdNums. Ancestors are created as counts arrive, so a view attached to
 * one later still gets the sum.
 */
#include "baselib/reddot/RedDotManager.h"

#include <utility>

namespace Com::Qarn::AppBase {

std::shared_ptr<RedDotNode> RedDotManager::Ensure(std::string_view path) {
  std::string key(path);
  auto it = nodeDict.find(key);
  if (it != nodeDict.end()) return it->second;
  auto node = std::make_shared<RedDotNode>(path);
  nodeDict.emplace(std::move(key), node);
  creationOrder_.push_back(node);
  return node;
}

RedDotNode& RedDotManager::CheckRedDotNode(std::string_view path) { return *Ensure(path); }

RedDotNode* RedDotManager::Find(std::string_view path) const {
  auto it = nodeDict.find(std::string(path));
  return it == nodeDict.end() ? nullptr : it->second.get();
}

void RedDotManager::SetRedDotNodeCallback(std::string_view path, OnPointNumChange callback,
                                          std::shared_ptr<RedDotNodeUI> view) {
  auto node = Ensure(path);
  node->SetRedDotCallBack(std::move(callback), std::move(view));
}

void RedDotManager::SetInvoke(std::string_view path, int n, bool isAdd) {
  auto node = Ensure(path);
  int difference = node->SetSelfRedDotNum(n, isAdd);
  if (difference != 0) UpdateParentRdNums(node->PathSplit(), difference);
}

void RedDotManager::UpdateParentRdNums(const std::vector<std::string>& parts, int difference) {
  // For a.b.c, k runs 2 then 1, updating a.b and then a; a single-part path has no ancestor and
  // skips the loop.
  for (std::size_t k = parts.empty() ? 0 : parts.size() - 1; k >= 1; --k) {
    std::string ancestor = parts[0];
    for (std::size_t i = 1; i < k; ++i) ancestor += "." + parts[i];
    auto node = Ensure(ancestor);
    node->SetChildrenRedPointNum(difference);
  }
}

void RedDotManager::ResetData() {
  // The loop walks a copy because a view's UpdateUI may call back into the manager and change
  // creationOrder_.
  auto order = creationOrder_;
  for (const auto& node : order) node->Clear();
  nodeDict.clear();
  creationOrder_.clear();
}

}  // namespace Com::Qarn::AppBase
