#pragma once
// Base of the designer settings assets: one settings object of class T, read from the built-in
// resources at "Settings/" + T's class name on first use and shared for the run. A derived class
// declares `static constexpr std::string_view TypeName` (its class name) and is registered with
// the type registry as a struct of every field.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/NoEngine.h"

template <class T>
class ConfigBase {
 public:
  static constexpr std::string_view CONFIG_PATH = "Settings/";

  // The settings object; null when the asset is missing (logged), in which case the next call
  // tries again. While the game is not playing (tools) every call reads the asset anew.
  static T* Instance() {
    if (engine::platform::Application::IsPlaying() && mInstance) return mInstance.get();
    static const bool resetRegistered = [] {
      engine::Lifecycle::OnReset([] {
        mInstance.reset();
        retired_.clear();
      });
      return true;
    }();
    (void)resetRegistered;
    // A pointer handed out earlier stays valid for the run.
    if (mInstance) retired_.push_back(std::move(mInstance));
    const std::string path = std::string(CONFIG_PATH) + std::string(T::TypeName);
    engine::BuiltinResources* resources = engine::BuiltinResources::Current();
    if (!resources) {
      engine::RefuseWithoutEngine("resources", "Settings '" + path + "'", "nothing is loaded");
      return nullptr;
    }
    mInstance = resources->template LoadSettings<T>(path);
    return mInstance.get();
  }

  // The settings object loaded so far; null before the first load. Never loads.
  static T* Loaded() { return mInstance.get(); }

 protected:
  ConfigBase() = default;

  static inline std::unique_ptr<T> mInstance;

 private:
  static inline std::vector<std::unique_ptr<T>> retired_;
};
