/*
 * Keeps at most one registered loader per nonzero target id in a static map that shares ownership
 * of it. Add cancels the loader already there before storing the new one, and Remove erases an
 * entry only while it still belongs to the loader passed in, so a superseded loader cannot evict
 * its successor.
 */
#include "baselib/webimage/WebImageLoaderManager.h"

#include "baselib/webimage/WebImageLoader.h"
#include "engine/core/Lifecycle.h"

namespace Com::Qarn::AppBase {

std::map<int, std::shared_ptr<WebImageLoader>>& WebImageLoaderManager::Dict() {
  static std::map<int, std::shared_ptr<WebImageLoader>> dict;
  // A static initialiser runs once, so the reset handler is registered a single time however often
  // Dict is called.
  static const bool resetRegistered = [] {
    engine::Lifecycle::OnReset([] { dict.clear(); });
    return true;
  }();
  (void)resetRegistered;
  return dict;
}

void WebImageLoaderManager::Add(const std::shared_ptr<WebImageLoader>& loader) {
  if (!loader || !loader->LoaderDetails || loader->UniqueId() == 0) return;
  const int id = loader->UniqueId();
  auto& dict = Dict();
  if (auto it = dict.find(id); it != dict.end() && it->second != loader) {
    // This copy keeps the older loader alive while its cancel actions run, even if they change the
    // map.
    std::shared_ptr<WebImageLoader> older = it->second;
    older->ClearListener();
    // Looked up again because cancelling may have erased or replaced the entry, which would leave
    // the first iterator dangling.
    if (auto again = dict.find(id); again != dict.end() && again->second == older) dict.erase(again);
  }
  dict.insert_or_assign(id, loader);
}

void WebImageLoaderManager::Remove(const WebImageLoader& loader) {
  if (!loader.LoaderDetails || loader.UniqueId() == 0) return;
  auto& dict = Dict();
  if (auto it = dict.find(loader.UniqueId()); it != dict.end() && it->second.get() == &loader) dict.erase(it);
}

}  // namespace Com::Qarn::AppBase
