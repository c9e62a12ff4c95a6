/*
 * Copies a scene object with its children and components in two passes inside one
 * BeginBuild/EndBuild pair. CloneTree creates the objects and components and records each original
 * with its clone in a CloneMap. CopyFields then copies the registered fields, with that map at
 * hand to translate references. The public functions differ in how the root is placed and in
 * whether they return the new object or one of its components.
 */
#include "engine/scene/Instantiate.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

class CloneMap final : public ObjectRemap {
 public:
  Object* Map(const Object* original) const override {
    auto it = map_.find(original);
    // Null means that the object has no clone, for example because it lies outside the copied
    // tree.
    return it == map_.end() ? nullptr : it->second;
  }
  void Add(const Object* original, Object* clone) { map_[original] = clone; }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

struct ClonedComponent {
  const TypeInfo* info;
  const Component* original;
  Component* clone;
};

class Cloner {
 public:
  explicit Cloner(SceneWorld& world) : world_(world) {}

  SceneObject& CloneTree(const SceneObject& original, Transform* parent) {
    SceneObject& clone = world_.CreateObject(original.Name(), parent, original.IsUi());
    clone.SetLayer(original.Layer());
    const Transform& from = original.GetTransform();
    Transform& to = clone.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map_.Add(&original, &clone);
    map_.Add(&from, &to);
    const TypeRegistry& registry = TypeRegistry::Instance();
    // Transforms with fields of their own (UI rectangles) copy them too.
    if (const TypeInfo* placement = registry.FindFor(from); placement && placement->fromObject) {
      void* dst = placement->fromObject(&to);
      // The cast is needed because fromObject takes a non-const pointer; the original serves only
      // as the source.
      void* src = placement->fromObject(const_cast<Transform*>(&from));
      if (dst && src) registry.CopyFields(*placement, dst, src, map_);
      to.MarkPlacementChanged();  // copied fields bypass the setters
    }
    for (const Ref<Component>& c : original.Components()) {
      // The transform came with the new object and was copied above.
      if (c.Get() == &from) continue;
      const TypeInfo* info = registry.FindFor(*c);
      if (!info || !info->create) {
        const Component& component = *c.Get();
        Debug::LogError("Instantiate '" + original.Name() + "': component type '" + typeid(component).name() +
                        "' is not registered and is left out");
        continue;
      }
      Component& added = clone.AddComponentInstance(info->create());
      if (auto* b = dynamic_cast<const Behaviour*>(c.Get())) {
        // The enabled switch is carried over through the setter, separately from the registered
        // fields.
        if (auto* nb = dynamic_cast<Behaviour*>(&added)) nb->SetEnabled(b->Enabled());
      }
      map_.Add(c.Get(), &added);
      components_.push_back({info, c.Get(), &added});
    }
    for (int i = 0; i < from.ChildCount(); ++i) CloneTree(from.GetChild(i).GetSceneObject(), &to);
    // Uses the object's own switch, not its state in the hierarchy, so a template that is inactive
    // only through its parent gives a clone that is itself switched on.
    if (!original.ActiveSelf()) clone.SetActive(false);
    return clone;
  }

  // Runs after the whole tree exists, because a field may point to something cloned later, such as
  // a root component that refers to a child's component. Copying during CloneTree would find no
  // entry for it yet.
  void CopyFields() {
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const ClonedComponent& c : components_) {
      if (!c.info->fromObject || !c.clone->IsAlive()) continue;
      void* dst = c.info->fromObject(c.clone);
      void* src = c.info->fromObject(const_cast<Component*>(c.original));
      if (dst && src) registry.CopyFields(*c.info, dst, src, map_);
    }
  }

  const CloneMap& Map() const { return map_; }

 private:
  SceneWorld& world_;
  CloneMap map_;
  std::vector<ClonedComponent> components_;
};

struct CloneResult {
  Ref<SceneObject> root;
  Ref<Component> component;
};

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// Logs and returns an empty result without a world, with a destroyed template or with a destroyed
// parent. `wanted` is the component whose clone the caller asks for, or null.
CloneResult Clone(const SceneObject& original, const Ref<Transform>& parent, bool keepWorld, const Component* wanted,
                  const std::optional<Pose>& pose = std::nullopt) {
  SceneWorld* world = SceneWorld::Current();
  if (!world) {
    Debug::LogError("Instantiate needs a running engine");
    return {};
  }
  if (!original.IsAlive()) {
    Debug::LogError("Instantiate: the template is destroyed");
    return {};
  }
  Transform* p = parent.Get();
  // A ref that was set but no longer resolves is an error; an unset one just means no parent.
  if (parent.IsSet() && !p) {
    Debug::LogError("Instantiate '" + original.Name() + "': the parent is destroyed");
    return {};
  }
  Cloner cloner(*world);
  world->BeginBuild();
  SceneObject* root = nullptr;
  try {
    root = &cloner.CloneTree(original, p);
    // Only the root is renamed: "Crate" gives "Crate(Clone)", and its children keep their names.
    root->SetName(original.Name() + "(Clone)");
    // Under a parent with keepWorld false, the local values from CloneTree stand: local (1, 0, 0)
    // under a plain parent at (5, 0, 0) ends up at (6, 0, 0). Otherwise the clone takes the
    // template's world position and rotation.
    if (!p || keepWorld) {
      const Transform& from = original.GetTransform();
      Transform& to = root->GetTransform();
      to.SetPosition(from.Position());
      to.SetRotation(from.Rotation());
      // Without a parent, the inherited scale has to go into the local one: scale 2 under a parent
      // of scale 3 becomes 6.
      if (!p) to.SetLocalScale(from.LossyScale());
    }
    // Applied last, so an explicit pose wins over the placement above; the scale stays.
    if (pose) root->GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    cloner.CopyFields();
  } catch (...) {
    // BeginBuild must be matched on the failure path too.
    world->EndBuild();
    throw;
  }
  CloneResult result;
  result.root = Ref<SceneObject>(root);
  if (wanted) {
    // The cast holds because a component is only ever mapped to a component. A type that was left
    // out has no entry, so the result stays unset although the tree was cloned.
    if (Object* c = cloner.Map().Map(wanted)) result.component = Ref<Component>(static_cast<Component*>(c));
  }
  world->EndBuild();
  return result;
}

}  // namespace

Ref<SceneObject> Instantiate(const SceneObject& original, Ref<Transform> parent, bool keepWorld) {
  return Clone(original, parent, keepWorld, nullptr).root;
}

Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             Ref<Transform> parent) {
  return Clone(original, parent, false, nullptr, Pose{position, rotation}).root;
}

// Clones the component's whole scene object with its children, then returns the counterpart of
// `original`. The check comes first because GetSceneObject() throws on a dead component.
Ref<Component> InstantiateComponent(const Component& original, Ref<Transform> parent, bool keepWorld) {
  if (!original.IsAlive()) {
    Debug::LogError("Instantiate: the template component is destroyed");
    return {};
  }
  return Clone(original.GetSceneObject(), parent, keepWorld, &original).component;
}

}  // namespace engine
