#pragma once
// Abstract loader of templates by address. Every finished load is cached (a missing template
// too); a load gets 10 seconds of game time before it reports nothing. A subclass supplies the
// load itself.

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "baselib/inst/InstantiateUtilities.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/LifetimeScope.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tasks/WithCancellation.h"
#include "engine/tasks/WithTimeout.h"

namespace Qarn::Inst {

class LoadPipeline {
 public:
  static constexpr float timeout = 10.0f;

  // The type a load is asked for: the scene object type, a component type or an interface.
  struct AssetType {
    std::type_index type;
    // The loaded object (or its scene object, or one of its components) as that type.
    engine::Ref<engine::Object> (*from)(const engine::Ref<engine::Object>&);

    template <class T>
    static AssetType Of() {
      return {std::type_index(typeid(T)), [](const engine::Ref<engine::Object>& o) {
                return InstantiateUtilities::AsObject(InstantiateUtilities::Try<T>(o));
              }};
    }
  };

  LoadPipeline() = default;
  virtual ~LoadPipeline() = default;
  LoadPipeline(const LoadPipeline&) = delete;
  LoadPipeline& operator=(const LoadPipeline&) = delete;

  // The template for the address: the cached one at once (as T, null when it is not one), else
  // a load under the time-out. A token already cancelled fails with OperationCanceled.
  template <class T>
  engine::Task<engine::Ref<T>> LoadAsset(std::string address, engine::CancellationToken token) {
    if (token.IsCancellationRequested()) return engine::Task<engine::Ref<T>>::FromCanceled();
    auto it = cacheDict.find(address);
    if (it != cacheDict.end()) return engine::Task<engine::Ref<T>>::FromResult(it->second.template As<T>());
    return DoLoad<T>(std::move(address), std::move(token));
  }

  // One load under the time-out; a time-out, failure or cancellation gives null and caches
  // nothing, any other result (null included) is cached.
  template <class T>
  engine::Task<engine::Ref<T>> DoLoad(std::string address, engine::CancellationToken token) {
    engine::Task<engine::Ref<engine::Object>> inner = InternalLoadAsset(address, AssetType::Of<T>(), token);
    auto result = co_await engine::WithCancellation(
        engine::WithTimeout(std::move(inner), timeout, engine::TimeBase::Scaled), lifetime_.Token());
    if (result.timedOut || !result.value) co_return engine::Ref<T>();
    cacheDict[address] = *result.value;
    co_return result.value->template As<T>();
  }

  // The cached templates by address.
  const std::unordered_map<std::string, engine::Ref<engine::Object>>& Cache() const { return cacheDict; }

 protected:
  // Loads the template at the address as the asked type (null when there is none). The token
  // comes from the caller; the subclass may ignore it.
  virtual engine::Task<engine::Ref<engine::Object>> InternalLoadAsset(std::string address, AssetType type,
                                                                      engine::CancellationToken token) = 0;

 private:
  std::unordered_map<std::string, engine::Ref<engine::Object>> cacheDict;
  engine::LifetimeScope lifetime_;  // last: cancelled first, before the cache goes
};

}  // namespace Qarn::Inst
