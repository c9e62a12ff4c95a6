#pragma once
// The scene object, transform or object of a wanted type of any engine object. The null tests of
// sceneObject and transform are plain reference tests; Try uses the liveness test. A handle to
// a destroyed object no longer reveals its type, so for one of those all three give nothing.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Qarn::Inst {

class InstantiateUtilities {
 public:
  // The object itself when it is a scene object, a component's scene object, else null.
  static engine::Ref<engine::SceneObject> sceneObject(const engine::Ref<engine::Object>& object) {
    if (!object.IsSet()) return {};
    if (auto so = object.As<engine::SceneObject>()) return so;
    if (auto c = object.As<engine::Component>()) return engine::Ref<engine::SceneObject>(&c->GetSceneObject());
    return {};
  }

  // The transform of a scene object or of a component's scene object, else null.
  static engine::Ref<engine::Transform> transform(const engine::Ref<engine::Object>& object) {
    auto so = sceneObject(object);
    if (!so) return {};
    return engine::Ref<engine::Transform>(&so->GetTransform());
  }

  // The object, its scene object or one of that scene object's components as a T, or null.
  template <class T>
  static engine::Ref<T> Try(const engine::Ref<engine::Object>& object) {
    if (auto t = object.As<T>()) return t;
    if (!object) return {};
    auto so = sceneObject(object);
    if (!so) return {};
    if (auto t = engine::Ref<engine::Object>(so).As<T>()) return t;
    return so->GetComponent<T>();
  }
  template <class U, class T>
  static engine::Ref<T> Try(const engine::Ref<U>& object) {
    return Try<T>(AsObject(object));
  }

  // Any handle as a handle to the engine object behind it.
  template <class U>
  static engine::Ref<engine::Object> AsObject(const engine::Ref<U>& object) {
    if constexpr (std::is_convertible_v<U*, engine::Object*>) {
      return engine::Ref<engine::Object>(object);
    } else {
      U* p = object.Get();
      return p ? engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(p)) : engine::Ref<engine::Object>();
    }
  }
};

}  // namespace Qarn::Inst
