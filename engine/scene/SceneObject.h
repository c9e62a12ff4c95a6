#pragma once
// SceneObject: a node of the scene. It owns its components; its Transform places it in the
// hierarchy. The scene world owns every scene object.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/MissingObjectError.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/BehaviourHooks.h"
#include "engine/scene/Component.h"

namespace engine {

class Behaviour;
class Transform;
class SceneWorld;

class SceneObject final : public Object {
 public:
  // A new active object named `name`, a child of `parent` (a root of the active scene when
  // unset). Needs a running engine.
  static Ref<SceneObject> Create(std::string name, Ref<Transform> parent = {}, bool ui = false);
  // What makes the Transform of a UI object; the ui folder installs one (a RectTransform).
  using UiTransformFactory = std::unique_ptr<Transform> (*)();
  static void SetUiTransformFactory(UiTransformFactory factory);
  // First active object of that name, pre-order over the active scene, then the kept objects.
  // A path "A/B" walks from an active root through active children. Unset when none.
  static Ref<SceneObject> Find(std::string_view nameOrPath);

  ~SceneObject() override;

  Transform& GetTransform() const { return *transform_; }
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int Layer() const { return layer_; }
  // Layers are 0..31; another value logs an error and changes nothing.
  void SetLayer(int layer, bool recursive = false);
  // Made as a UI object.
  bool IsUi() const { return ui_; }

  // Adds a component; Wake and OnEnabled run inside the call when the object is active.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_base_of_v<Transform, T>, "a scene object has exactly one Transform");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    if constexpr (std::is_base_of_v<Behaviour, T>) SetBehaviourHooks(added, HookMaskOf<T>());
    Attach(std::move(component));
    return added;
  }
  // Adds a component made elsewhere (by the type registry); returns it.
  Component& AddComponentInstance(std::unique_ptr<Component> component);

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& c : components_)
      if (T* p = CastLive<T>(c.get())) return Ref<T>(p);
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& c : components_)
      if (T* p = CastLive<T>(c.get())) found.push_back(Ref<T>(p));
    return found;
  }
  // Self first, then the children in pre-order; inactive objects only when asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool inactiveToo = false) const {
    Ref<T> found;
    VisitSubtree(inactiveToo, [&found](const SceneObject& o) {
      found = o.GetComponent<T>();
      return static_cast<bool>(found);
    });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool inactiveToo = false) const {
    std::vector<Ref<T>> found;
    VisitSubtree(inactiveToo, [&found](const SceneObject& o) {
      for (auto& r : o.GetComponents<T>()) found.push_back(std::move(r));
      return false;
    });
    return found;
  }
  // Self first, then each parent up to the root.
  template <class T>
  Ref<T> GetComponentInParent(bool inactiveToo = false) const {
    Ref<T> found;
    VisitAncestors(inactiveToo, [&found](const SceneObject& o) {
      found = o.GetComponent<T>();
      return static_cast<bool>(found);
    });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool inactiveToo = false) const {
    std::vector<Ref<T>> found;
    VisitAncestors(inactiveToo, [&found](const SceneObject& o) {
      for (auto& r : o.GetComponents<T>()) found.push_back(std::move(r));
      return false;
    });
    return found;
  }
  template <class T>
  T& GetOrAddComponent() {
    if (Ref<T> existing = GetComponent<T>()) return *existing;
    return AddComponent<T>();
  }

  // The live components in order (the Transform first).
  std::vector<Ref<Component>> Components() const;
  std::size_t ComponentCount() const { return components_.size(); }
  // The component at `index` (the Transform is 0); nullptr when out of range or destroyed.
  Component* ComponentAt(std::size_t index) const {
    Component* c = index < components_.size() ? components_[index].get() : nullptr;
    return c && c->IsAlive() ? c : nullptr;
  }

  // Pass key for the scene world.
  class Key {
    friend class SceneWorld;
    Key() = default;
  };
  SceneObject(Key, std::string name, bool ui);

 protected:
  bool MarkDestroyPending() override;
  void RunDestroy() override;

 private:
  friend class SceneWorld;
  friend class Transform;
  friend class Component;

  template <class T>
  static T* CastLive(Component* c) {
    if (!c || !c->IsAlive()) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return CachedCast<T>(c);
    } else {
      return CachedCast<T>(static_cast<Object*>(c));
    }
  }

  void Attach(std::unique_ptr<Component> component);
  // `visit` returns true to stop.
  void VisitSubtree(bool inactiveToo, const std::function<bool(const SceneObject&)>& visit) const;
  void VisitAncestors(bool inactiveToo, const std::function<bool(const SceneObject&)>& visit) const;

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool ui_ = false;
  bool keptRoot_ = false;  // a root kept across scene loads
  int layer_ = 0;
  std::size_t slot_ = 0;  // index in the scene world's list
};

template <class T>
Ref<T> Component::GetComponent() const {
  return Owner().template GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return Owner().template GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool inactiveToo) const {
  return Owner().template GetComponentInChildren<T>(inactiveToo);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool inactiveToo) const {
  return Owner().template GetComponentsInChildren<T>(inactiveToo);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool inactiveToo) const {
  return Owner().template GetComponentInParent<T>(inactiveToo);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInParent(bool inactiveToo) const {
  return Owner().template GetComponentsInParent<T>(inactiveToo);
}
template <class T>
T& Component::GetOrAddComponent() const {
  return Owner().template GetOrAddComponent<T>();
}

}  // namespace engine

#include "engine/scene/Transform.h"
