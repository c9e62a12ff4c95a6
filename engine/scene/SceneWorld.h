#pragma once
// The scene state of one engine: every scene object, the roots of the active scene and of the
// kept objects, the destroy queue and the memory of destroyed objects until the frame's end.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"

namespace engine {

class Component;
class Object;
class SceneObject;
class Transform;

class SceneWorld : public CurrentOf<SceneWorld> {
 public:
  SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;
  // Destroys every object left (hooks run) and frees them.
  ~SceneWorld();

  // A new object; a root of the active scene, or the last child of `parent`.
  SceneObject& CreateObject(std::string name, Transform* parent, bool ui);

  const std::vector<SceneObject*>& SceneRoots() const { return sceneRoots_; }
  const std::vector<SceneObject*>& KeptRoots() const { return keptRoots_; }
  // The root of `object`'s tree stays across scene loads.
  void Keep(SceneObject& object);
  std::size_t ObjectCount() const { return objectCount_; }

  // Destroy queue.
  void QueueDestroy(Object& object);
  void QueueDelayedDestroy(Object& object, std::int64_t delayMicros);
  void DestroyNow(Object& object);
  // Runs the due delayed destroys and every queued destroy (and those their hooks queue).
  void RunDestroyPass();
  // Every root not kept goes through the destroy pass now.
  void DestroySceneRoots();
  // Frees the memory of destroyed objects (after the lists that point at them are purged).
  void FlushGraveyard();

  // Build mode: wakes wait until the outermost build ends, then run in pre-order over the
  // trees built or touched meanwhile.
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return buildDepth_ > 0; }
  void NoteBuilt(SceneObject& object);

  // Used by SceneObject, Transform and Component.
  void AttachToParent(SceneObject& object, Transform* parent, bool keptRoot, int siblingIndex = -1);
  void DetachFromParent(SceneObject& object);
  // Destroys the tree at once: post-order, each object's hooks then its control blocks cleared;
  // the memory is freed by FlushGraveyard.
  void DestroySubtree(SceneObject& root);
  void DestroyComponent(Component& component);
  // Runs activation hooks over the subtree (objects active in hierarchy, idempotent).
  void ActivateTree(SceneObject& root);
  void DeactivateTree(SceneObject& root);
  // Recomputes active-in-hierarchy below `root` and runs the hooks of what changed.
  void RefreshActivity(SceneObject& root);

 private:
  struct Delayed {
    Ref<Object> target;
    std::int64_t startNowMicros = 0;
    std::int64_t delayMicros = 0;
  };

  void Bury(std::unique_ptr<Object> object);
  std::vector<SceneObject*>& RootsOf(bool kept) { return kept ? keptRoots_ : sceneRoots_; }
  void DestroyTree(SceneObject& object, int depth);
  static void CollectPostOrder(SceneObject& root, std::vector<SceneObject*>& out);
  static void CollectPreOrder(SceneObject& root, std::vector<Ref<SceneObject>>& out);
  static void SetSubtreeActivity(SceneObject& root, bool parentActive, std::vector<Ref<SceneObject>>& changed);

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null once buried
  std::size_t objectCount_ = 0;
  std::size_t holes_ = 0;  // buried slots of objects_
  std::vector<SceneObject*> sceneRoots_;
  std::vector<SceneObject*> keptRoots_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Delayed> delayed_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  int buildDepth_ = 0;
  std::vector<Ref<SceneObject>> built_;
  bool shuttingDown_ = false;
};

}  // namespace engine
