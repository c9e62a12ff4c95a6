#pragma once
// Component: a part of a scene object. The scene object owns it.

#include <vector>

#include "engine/core/MissingObjectError.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  // The owning scene object; throws MissingObjectError once this component is dead.
  SceneObject& GetSceneObject() const;
  // Inline: every placement read starts here.
  Transform& GetTransform() const {
    if (!IsAlive() || !transform_) ThrowDestroyed();
    return *transform_;
  }

  // Forwarded to the scene object (throw MissingObjectError when this component is dead).
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool inactiveToo = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool inactiveToo = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool inactiveToo = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool inactiveToo = false) const;
  template <class T>
  T& GetOrAddComponent() const;

 protected:
  Component() = default;

  // Life-cycle notifications from the scene, each run at most once per change:
  // the owner became active in hierarchy (or this component was added to an active owner),
  virtual void HandleActivation() {}
  // the owner stopped being active in hierarchy,
  virtual void HandleDeactivation() {}
  // this component is being destroyed (before its control block is cleared).
  virtual void HandleDestroy() {}

  bool MarkDestroyPending() override;
  void RunDestroy() override;

 private:
  friend class SceneObject;
  friend class SceneWorld;
  friend class Transform;
  SceneObject& Owner() const;
  [[noreturn]] static void ThrowDestroyed();

  SceneObject* owner_ = nullptr;
  // The owner's transform (made with the owner, never replaced), set with owner_.
  Transform* transform_ = nullptr;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"
