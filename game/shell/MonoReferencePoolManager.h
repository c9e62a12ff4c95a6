#pragma once
// One scene-object pool per asset address, made on first use and kept for the run.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/LazySingleton.h"
#include "game/shell/MonoReferencePool.h"

class MonoReferencePoolManager : public LazySingleton<MonoReferencePoolManager> {
 public:
  // The pool of `path` (made on first use), then its Acquire<T>().
  template <class T>
  engine::Ref<T> Acquire(const std::string& path) {
    return GetPool(path).template Acquire<T>();
  }
  // Hands `go` back to the pool of its referencePath; nothing when there is no such pool.
  void Release(MonoReferenceObject* go);
  void Release(const engine::Ref<MonoReferenceObject>& go) { Release(go.Get()); }
  // Every pool's ReleaseAll.
  void ReleaseAll();
  void Initialize() {}

  // The pool of an address, or null when none was made.
  MonoReferencePool* FindPool(std::string_view path);

  std::map<std::string, std::unique_ptr<MonoReferencePool>, std::less<>> dicPool;

 private:
  MonoReferencePool& GetPool(const std::string& path);
};
