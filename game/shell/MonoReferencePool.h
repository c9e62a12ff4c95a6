#pragma once
// The pool of one asset address: objects handed out (usingObjects) and objects handed back,
// reused first in, first out (idleObjects). The template is loaded on first need and kept.
// Pooling never changes an object's activity, parent, pose or state.

#include <deque>
#include <map>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/MonoReferenceObject.h"

class MonoReferencePool {
 public:
  explicit MonoReferencePool(std::string path) : assetPath(std::move(path)) {}

  const std::string assetPath;

  // An idle live T (dead entries and those of another class are dropped on the way), else a new
  // instance of the template with its T (added when it has none); none (logged) when the
  // template is missing, and the next call tries the load again.
  template <class T>
  engine::Ref<T> Acquire() {
    static_assert(std::is_base_of_v<MonoReferenceObject, T>, "pooled classes derive from MonoReferenceObject");
    while (!idleObjects.empty()) {
      const engine::Ref<MonoReferenceObject> entry = idleObjects.front();
      idleObjects.pop_front();
      if (!Usable(entry)) continue;
      if (engine::Ref<T> typed = entry.template As<T>()) {
        MarkUsing(*typed);
        return typed;
      }
    }
    engine::Ref<engine::SceneObject> instance = NewInstance();
    if (!instance) return {};
    engine::Ref<T> typed = instance->GetComponent<T>();
    T& component = typed ? *typed : instance->AddComponent<T>();
    component.referencePath = assetPath;
    MarkUsing(component);
    return engine::Ref<T>(&component);
  }

  // Moves an object handed out by this pool to the back of the idle queue; anything else
  // (an idle one, a stranger, none) is ignored.
  void Release(MonoReferenceObject* go);
  // Releases every object handed out, in the order they were made.
  void ReleaseAll();

  std::size_t UsingCount() const { return usingObjects.size(); }
  std::size_t IdleCount() const { return idleObjects.size(); }

  // By instance id, so that the order is the order the objects were made.
  std::map<engine::InstanceId, engine::Ref<MonoReferenceObject>> usingObjects;
  std::deque<engine::Ref<MonoReferenceObject>> idleObjects;

 private:
  static bool Usable(const engine::Ref<MonoReferenceObject>& entry);
  // A new instance of the template (loaded first if need be), no parent; none when missing.
  engine::Ref<engine::SceneObject> NewInstance();
  void MarkUsing(MonoReferenceObject& object) { usingObjects.emplace(object.Id(), engine::Ref<MonoReferenceObject>(&object)); }

  engine::Ref<engine::Prefab> template_;
};
