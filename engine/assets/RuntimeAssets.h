#pragma once
// Assets made while the game runs (decoded downloads, sprites over them): owned by the engine
// and reached through Ref handles. Destroy() ends one; its memory is freed after that frame's
// destroy pass, or when the engine ends. Current(): the store of the running engine.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"

namespace engine {

class RuntimeAssets : public CurrentOf<RuntimeAssets> {
 public:
  RuntimeAssets() = default;
  RuntimeAssets(const RuntimeAssets&) = delete;
  RuntimeAssets& operator=(const RuntimeAssets&) = delete;

  // Takes the asset over; unset for a null one.
  template <class T>
  Ref<T> Keep(std::unique_ptr<T> asset) {
    if (!asset) return {};
    T* raw = asset.get();
    objects_.push_back(std::move(asset));
    return Ref<T>(raw);
  }
  // Keep() on InUse().
  template <class T>
  static Ref<T> Add(std::unique_ptr<T> asset) {
    return InUse().Keep(std::move(asset));
  }

  // Frees the memory of every destroyed asset (the engine calls it after the destroy pass).
  void FreeDestroyed();
  std::size_t Count() const { return objects_.size(); }

  // Current(), else a process-wide store (tools run without an engine), which a lifecycle reset
  // empties.
  static RuntimeAssets& InUse();

 private:
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace engine
