#pragma once
// Which per-frame hooks a behaviour type overrides, found from its static type, so that the frame
// loop calls only those. A hook the trait cannot see (a private override, an ambiguous name, a
// final class) counts as overridden.

#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;
class Component;

enum BehaviourHook : std::uint8_t {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kAllHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate,
};

namespace detail {

// Derives from T to name its protected hooks.
template <class T>
struct HookProbe : T {
  static constexpr std::uint8_t Mask() {
    std::uint8_t mask = 0;
    if constexpr (requires { &HookProbe::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&HookProbe::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
    } else {
      mask |= kHookFixedUpdate;
    }
    if constexpr (requires { &HookProbe::Update; }) {
      if (!std::is_same_v<decltype(&HookProbe::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
    } else {
      mask |= kHookUpdate;
    }
    if constexpr (requires { &HookProbe::LateUpdate; }) {
      if (!std::is_same_v<decltype(&HookProbe::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
    } else {
      mask |= kHookLateUpdate;
    }
    return mask;
  }
};

}  // namespace detail

template <class T>
constexpr std::uint8_t HookMaskOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else if constexpr (std::is_final_v<T>) {
    return kAllHooks;
  } else {
    return detail::HookProbe<T>::Mask();
  }
}

// Tells a behaviour which hooks it overrides (no effect on other components).
void SetBehaviourHooks(Component& component, std::uint8_t mask);

// Called by TypeRegistry::Component for each behaviour it makes (found by argument-dependent
// lookup, so that core needs no scene type).
template <class T>
  requires std::is_base_of_v<Behaviour, T>
void PrepareMadeComponent(T& made) {
  SetBehaviourHooks(made, HookMaskOf<T>());
}

}  // namespace engine
