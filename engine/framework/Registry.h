#pragma once
// The component registry of the framework: framework components register by their dynamic type
// when they wake; game code fetches them by type.

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class FrameworkComponent;

struct Registry {
  // The live component of exactly type T, else the first live one (in registration order)
  // that is a T; unset when none.
  template <class T>
  static Ref<T> Get() {
    const std::type_index exact(typeid(T));
    for (const Entry& e : Entries())
      if (e.type == exact && e.component.IsAlive()) return e.component.template As<T>();
    for (const Entry& e : Entries())
      if (Ref<T> r = e.component.template As<T>()) return r;
    return {};
  }

  // Registers `component` under its dynamic type. The first live one per type is kept: a
  // second logs an error and is not registered (false). Registering it again is a no-op.
  static bool Register(FrameworkComponent& component);
  // Forgets every registration.
  static void Clear();

 private:
  struct Entry {
    std::type_index type;
    Ref<FrameworkComponent> component;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace engine
