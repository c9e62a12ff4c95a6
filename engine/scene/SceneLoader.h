#pragma once
// The scenes of one engine: registered builders, the active scene and the pending load.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"
#include "engine/scene/SceneInfo.h"

namespace engine {

class SceneObject;
class SceneWorld;

class SceneLoader : public CurrentOf<SceneLoader> {
 public:
  explicit SceneLoader(SceneWorld& world) : world_(world) {}
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // A name or index used already logs an error and keeps the first.
  bool Register(std::string name, int index, std::function<void()> builder);
  bool IsRegistered(std::string_view name) const;
  int Count() const { return static_cast<int>(scenes_.size()); }

  // Asks for a load at the end of the frame (of two single loads the latest wins; loads apply in
  // the order asked). An unknown scene logs "Scene '<name>' is not registered" and changes
  // nothing. An additive load adds the scene's roots beside the active scene, which stays.
  bool RequestLoad(std::string_view name, bool additive = false);
  bool RequestLoad(int index, bool additive = false);
  bool HasPendingLoad() const { return !pending_.empty(); }
  // Destroys the roots of the first additive load of that scene (in the end-of-frame destroy
  // pass) and runs `done` once they are gone. A scene not loaded additively logs an error and
  // `done` never runs.
  bool RequestUnload(std::string_view name, std::function<void()> done);
  bool RequestUnload(int index, std::function<void()> done);
  // The additive scenes loaded and not unloaded, in load order.
  std::vector<SceneInfo> AdditiveScenes() const;
  // Step 13, after the destroy pass: runs the callbacks of finished unloads, then applies the
  // loads asked for before this call (loads asked meanwhile wait a frame).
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

  struct Request {
    std::size_t slot;
    bool additive;
  };
  struct Additive {
    SceneInfo info;
    std::vector<Ref<SceneObject>> roots;
  };
  struct Unload {
    std::vector<Ref<SceneObject>> roots;
    std::function<void()> done;
  };

  const Entry* FindByName(std::string_view name) const;
  const Entry* FindByIndex(int index) const;
  bool Queue(const Entry* entry, const std::string& what, bool additive);
  bool StartUnload(std::vector<Additive>::iterator scene, std::function<void()> done);
  void Apply(const Entry& entry);
  void ApplyAdditive(const Entry& entry);
  void RunFinishedUnloads();

  SceneWorld& world_;
  std::vector<Entry> scenes_;
  std::vector<Request> pending_;
  std::vector<Additive> additive_;
  std::vector<Unload> unloads_;
  SceneInfo active_;
  Event<const SceneInfo&> loaded_;
  std::vector<std::function<void()>> runOnce_;
  bool firstLoadDone_ = false;
};

}  // namespace engine
