#pragma once
// A loaded prefab: the description of a scene-object tree, instantiated on demand.

#include <memory>
#include <string>

#include "engine/assets/PrefabDescription.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;

struct PrefabBuildCache;

class Prefab final : public Object {
 public:
  explicit Prefab(PrefabDescription description);
  ~Prefab() override;

  const PrefabDescription& Description() const { return description_; }
  // What instantiation learnt once and reuses: component types, field places, reference routes.
  PrefabBuildCache& BuildCache() const;

 private:
  PrefabDescription description_;
  mutable std::unique_ptr<PrefabBuildCache> cache_;
};

// A new tree from the prefab: components made by the type registry by type name, their fields
// bound (references resolved inside the new tree), nested prefabs built in place; wakes run once
// the whole tree is bound, before the call returns. The root is named after the prefab's root +
// "(Clone)" and keeps its active flag. With keepWorld, the file's root placement is taken as a
// world placement under `parent`. A missing or cyclic nested prefab logs an error and builds
// nothing; an unregistered component type is logged and left out.
Ref<SceneObject> Instantiate(const Prefab& prefab, Ref<Transform> parent = {}, bool keepWorld = false);

}  // namespace engine
