#pragma once
// The scenes of one engine: registered builders, the active scene and the pending load.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SceneInfo.h"

namespace engine {

class SceneWorld;

class SceneLoader {
 public:
  explicit SceneLoader(SceneWorld& world) : world_(world) {}
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  static SceneLoader* Current();
  static void SetCurrent(SceneLoader* loader);

  // A name or index used already logs an error and keeps the first.
  bool Register(std::string name, int index, std::function<void()> builder);
  bool IsRegistered(std::string_view name) const;
  int Count() const { return static_cast<int>(scenes_.size()); }

  // Asks for a load at the end of the frame (the latest request wins). An unknown scene logs
  // "Scene '<name>' is not registered" and changes nothing.
  bool RequestLoad(std::string_view name);
  bool RequestLoad(int index);
  bool HasPendingLoad() const { return pending_.has_value(); }
  // Step 13: applies the load asked for before this call (loads asked meanwhile wait a frame).
  void ApplyPending();
  // Applies a load now.
  bool LoadNow(std::string_view name);

  const SceneInfo& Active() const { return active_; }
  Event<const SceneInfo&>& Loaded() { return loaded_; }
  // Runs once, after the first load's Loaded; after that load it runs at once.
  void RunAfterFirstSceneLoad(std::function<void()> fn);
  bool FirstLoadDone() const { return firstLoadDone_; }

 private:
  struct Entry {
    SceneInfo info;
    std::function<void()> builder;
  };

  const Entry* FindByName(std::string_view name) const;
  const Entry* FindByIndex(int index) const;
  void Apply(const Entry& entry);

  SceneWorld& world_;
  std::vector<Entry> scenes_;
  std::optional<std::size_t> pending_;
  SceneInfo active_;
  Event<const SceneInfo&> loaded_;
  std::vector<std::function<void()>> runOnce_;
  bool firstLoadDone_ = false;
};

}  // namespace engine
