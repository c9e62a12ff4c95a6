#pragma once
// Static per-type service registry: at most one registered object of type T.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "game/config/ConfigBase.h"

template <class T>
class BehaviourService;

namespace service_detail {
// The class name of `type` without its namespaces ("SceneEventBus").
std::string TypeName(const std::type_info& type);
std::string AlreadyRegisteredText(const std::type_info& type);
std::string NoLoadedAssetText(const std::type_info& type);
inline constexpr const char* kNullInstanceText = "Cant register null instance as service";
}  // namespace service_detail

// Raised by Service<T>::Register and Service<T>::Get.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Service {
 public:
  Service() = delete;

  static bool IsRegistered() { return _instance != nullptr; }

  // The registered object or null; never makes one.
  static T* Registered() { return _instance; }

  static void Register(T* instance) {
    if (_instance != nullptr) throw ServiceError(service_detail::AlreadyRegisteredText(typeid(T)));
    if (instance == nullptr) throw ServiceError(service_detail::kNullInstanceText);
    RegisterResetOnce();
    _instance = instance;
  }

  // Empties the registry when `instance` is the registered object or `force` is set.
  static void Unregister(T* instance, bool force) {
    if (instance != _instance && !force) return;
    _instance = nullptr;
    owned_.reset();
  }

  // The registered object. Without one: for a settings class, the settings object already
  // loaded (none loaded: ServiceError); a behaviour service is added to a new scene object named
  // after T (it registers itself when it wakes); any other T is made with its parameterless
  // constructor and registered (it then lives until it is unregistered).
  static T* Get() {
    if (_instance != nullptr) return _instance;
    if constexpr (std::is_base_of_v<ConfigBase<T>, T>) {
      T* loaded = ConfigBase<T>::Loaded();
      if (loaded == nullptr) throw ServiceError(service_detail::NoLoadedAssetText(typeid(T)));
      RegisterResetOnce();
      _instance = loaded;
    } else if constexpr (std::is_base_of_v<BehaviourService<T>, T>) {
      engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(service_detail::TypeName(typeid(T)));
      if (holder) holder->template AddComponent<T>();
    } else {
      static_assert(std::is_default_constructible_v<T>, "Service<T>::Get needs a parameterless constructor");
      auto made = std::make_unique<T>();
      Register(made.get());
      owned_ = std::move(made);
    }
    return _instance;
  }

 private:
  // Each test engine starts with an empty registry.
  static void RegisterResetOnce() {
    static const bool registered = [] {
      engine::Lifecycle::OnReset([] {
        _instance = nullptr;
        owned_.reset();
      });
      return true;
    }();
    (void)registered;
  }

  static inline T* _instance = nullptr;
  static inline std::unique_ptr<T> owned_;  // the object Get made, if it made the registered one
};
