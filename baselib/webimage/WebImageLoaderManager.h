#pragma once
// The running loader of each target, by the target's instance id: a loader started for a target
// cancels the one running there.

#include <map>
#include <memory>

namespace Com::Qarn::AppBase {

class WebImageLoader;

class WebImageLoaderManager {
 public:
  // Registers a loader with a target (others are never registered), cancelling the loader the
  // target held.
  static void Add(const std::shared_ptr<WebImageLoader>& loader);
  // Removes the target's entry when it holds this loader.
  static void Remove(const WebImageLoader& loader);
  static const std::map<int, std::shared_ptr<WebImageLoader>>& _dict() { return Dict(); }

 private:
  static std::map<int, std::shared_ptr<WebImageLoader>>& Dict();
};

}  // namespace Com::Qarn::AppBase
