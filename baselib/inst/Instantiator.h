#pragma once
// The instantiation queue: makes scene objects from templates named by an address without
// letting the work pile up in one frame. Requests the pool can serve return at once; the others
// wait in a FIFO queue of which Process starts a bounded number per frame (a count, or as many
// as fit in a real-time budget). Close drops the waiting requests and makes the started ones
// stale.

#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "baselib/inst/IInstantiated.h"
#include "baselib/inst/InstPool.h"
#include "baselib/inst/InstantiateData.h"
#include "baselib/inst/InstantiateUtilities.h"
#include "baselib/inst/LoadPipeline.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/LifetimeScope.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/WithCancellation.h"
#include "engine/time/Time.h"

namespace Qarn::Inst {

class Instantiator {
 public:
  // The package's single pool.
  static inline InstPool instPool;

  Instantiator(int peakLoad, std::shared_ptr<LoadPipeline> lp);
  // Cancels what still waits, as Close does.
  ~Instantiator();
  Instantiator(const Instantiator&) = delete;
  Instantiator& operator=(const Instantiator&) = delete;

  // Raised after every clone with the address and the new scene object.
  engine::Event<std::string, engine::Ref<engine::SceneObject>> onAssetLoaded;

  bool FixedStep() const { return fixedStep_; }
  void SetFixedStep(bool value) { fixedStep_ = value; }
  bool LoadingPopBusy() const;
  bool PopBusy() const;
  void SetLoadingMaxUpdateTimeSlice(float seconds) { loadingMaxUpdateTimeSlice = seconds; }
  void SetPopMaxUpdateTimeSlice(float seconds) { popMaxUpdateTimeSlice = seconds; }

  int peakLoad() const { return peakLoad_; }
  int version() const { return version_; }
  std::size_t QueueCount() const { return queue.size(); }
  float realtimeSinceUpdateStartup() const { return realtimeSinceUpdateStartup_; }

  // Starts queued requests: up to peakLoad, or while the time budget lasts when it is -1.
  void Process();

  // Loads every address at once with the caller's token; true when every result is live.
  template <class T>
  engine::Task<bool> Preload(std::vector<std::string> addresses, engine::CancellationToken token) {
    std::vector<engine::Task<engine::Ref<T>>> loads;
    loads.reserve(addresses.size());
    for (auto& a : addresses) loads.push_back(lp_->LoadAsset<T>(a, token));
    return AllLive<T>(engine::WhenAll(std::move(loads)));
  }

  // One request per address, awaited together; results in the order of the addresses.
  template <class T>
  engine::Task<std::vector<engine::Ref<T>>> Instantiate(const std::vector<std::string>& addresses) {
    std::vector<engine::Task<engine::Ref<T>>> requests;
    requests.reserve(addresses.size());
    for (const auto& a : addresses) requests.push_back(Instantiate<T>(a));
    return engine::WhenAll(std::move(requests));
  }

  template <class T>
  engine::Task<engine::Ref<T>> Instantiate(std::string address) {
    return Instantiate<T>(std::move(address), engine::Vector3::Zero(), engine::Quaternion::Identity(), {});
  }
  template <class T>
  engine::Task<engine::Ref<T>> Instantiate(std::string address, const engine::Vector3& position) {
    return Instantiate<T>(std::move(address), position, engine::Quaternion::Identity(), {});
  }
  template <class T>
  engine::Task<engine::Ref<T>> Instantiate(std::string address, engine::Ref<engine::Transform> parent) {
    return Instantiate<T>(std::move(address), engine::Vector3::Zero(), engine::Quaternion::Identity(),
                          std::move(parent));
  }
  template <class T>
  engine::Task<engine::Ref<T>> Instantiate(std::string address, const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
    return Instantiate<T>(std::move(address), position, rotation, {});
  }
  template <class T>
  engine::Task<engine::Ref<T>> Instantiate(std::string address, const engine::Vector3& position,
                                           engine::Ref<engine::Transform> parent) {
    return Instantiate<T>(std::move(address), position, engine::Quaternion::Identity(), std::move(parent));
  }

  // The full form: a pooled instance placed and activated at once (a frame later when the frame
  // is already busy), else a queued request.
  template <class T>
  engine::Task<engine::Ref<T>> Instantiate(std::string address, engine::Vector3 position, engine::Quaternion rotation,
                                           engine::Ref<engine::Transform> parent) {
    if (address.empty()) return engine::Task<engine::Ref<T>>::FromResult({});
    if (!fixedStep_) {
      engine::Ref<T> pooled = instPool.Get<T>(address);
      if (pooled) {
        Place(InstantiateUtilities::AsObject(pooled), position, rotation, parent);
        if (!PopBusy()) return engine::Task<engine::Ref<T>>::FromResult(pooled);
        return AfterOneFrame<T>(std::move(pooled), tokenSource_.Token());
      }
    }
    auto data = std::make_shared<InstantiateData<T>>();
    data->SetAddress(std::move(address));
    data->SetPosition(position);
    data->SetRotation(rotation);
    data->SetParent(std::move(parent));
    data->SetVersion(version_);
    data->SetRegistration(tokenSource_.Token().Register(
        [source = data->TaskSource()]() mutable { source.TrySetCanceled(); }));
    queue.push_back(data);
    return AsResult<T>(data->TaskSource().GetTask());
  }

  // Tells the object it is recycled, pools it under its name, moves it far away and
  // deactivates it.
  template <class T>
  void Recycle(const engine::Ref<T>& object) {
    engine::Ref<engine::Object> o = InstantiateUtilities::AsObject(object);
    if (!o) return;
    if (auto r = InstantiateUtilities::Try<IInstantiated>(o)) r->Recycle();
    auto so = InstantiateUtilities::sceneObject(o);
    instPool.Put(o, so ? so->Name() : o->Name());
    if (so) {
      so->GetTransform().SetPosition({9999.0f, 9999.0f, 9999.0f});
      so->SetActive(false);
    }
  }
  template <class T>
  void Recycle(const std::vector<engine::Ref<T>>* objects) {
    if (objects == nullptr) return;
    for (const auto& o : *objects) Recycle(o);
  }
  template <class T>
  void Recycle(const std::vector<engine::Ref<T>>& objects) {
    Recycle(&objects);
  }

  // Drops the waiting requests (their callers' waits end cancelled) and makes the started ones
  // stale.
  void Close();

  // Serves one started request.
  template <class T>
  engine::Task<> ProcessOne(std::shared_ptr<InstantiateData<>> data);

 private:
  static void Place(const engine::Ref<engine::Object>& object, const engine::Vector3& position,
                    const engine::Quaternion& rotation, const engine::Ref<engine::Transform>& parent) {
    auto so = InstantiateUtilities::sceneObject(object);
    if (!so) return;
    so->GetTransform().SetParent(parent, true);
    so->GetTransform().SetPositionAndRotation(position, rotation);
    so->SetActive(true);
  }

  template <class T>
  static engine::Task<engine::Ref<T>> AfterOneFrame(engine::Ref<T> object, engine::CancellationToken token) {
    co_await engine::NextFrame(engine::Timing::Update, token);
    co_return object;
  }

  template <class T>
  static engine::Task<engine::Ref<T>> AsResult(engine::Task<engine::Ref<engine::Object>> wait) {
    engine::Ref<engine::Object> result = co_await wait;
    co_return result.template As<T>();
  }

  template <class T>
  static engine::Task<bool> AllLive(engine::Task<std::vector<engine::Ref<T>>> all) {
    std::vector<engine::Ref<T>> results = co_await all;
    for (const auto& r : results)
      if (!r) co_return false;
    co_return true;
  }

  int peakLoad_;
  std::shared_ptr<LoadPipeline> lp_;
  std::deque<std::shared_ptr<InstantiateData<>>> queue;
  int version_ = 0;
  engine::CancellationTokenSource tokenSource_;
  bool fixedStep_ = false;
  float loadingMaxUpdateTimeSlice = 0.5f;
  float popMaxUpdateTimeSlice = 0.0625f;
  float realtimeSinceUpdateStartup_ = 0.0f;
  engine::LifetimeScope lifetime_;
};

template <class T>
engine::Task<> InstantiateData<T>::ProcessOne(Instantiator& instantiator) {
  auto self = Self();  // the request lives while it is processed
  co_await InstantiateData<>::ProcessOne(instantiator);
  co_await instantiator.ProcessOne<T>(self);
}

template <class T>
engine::Task<> Instantiator::ProcessOne(std::shared_ptr<InstantiateData<>> data) {
  if (!data) co_return;
  auto& source = data->TaskSource();
  try {
    if (fixedStep_) {
      engine::Ref<T> pooled = instPool.Get<T>(data->address());
      if (pooled) {
        auto o = InstantiateUtilities::AsObject(pooled);
        Place(o, data->position(), data->rotation(), data->parent());
        source.TrySetResult(o);
        co_return;
      }
    }
    engine::CancellationToken lifetime = lifetime_.Token();
    engine::Ref<engine::SceneObject> prefab = co_await engine::WithCancellation(
        lp_->LoadAsset<engine::SceneObject>(data->address(), tokenSource_.Token()), lifetime);
    // Still alive here: the lifetime wait above throws once the instantiator is gone.
    if (!prefab || data->version() != version_) {
      source.TrySetResult({});
      co_return;
    }
    engine::Ref<engine::SceneObject> clone =
        engine::Instantiate(*prefab, data->position(), data->rotation(), data->parent());
    clone->SetName(data->address());
    onAssetLoaded.Invoke(data->address(), clone);
    source.TrySetResult(InstantiateUtilities::AsObject(InstantiateUtilities::Try<T>(clone)));
  } catch (const engine::OperationCanceled&) {
    source.TrySetResult({});
  } catch (...) {
    source.TrySetException(std::current_exception());
  }
}

}  // namespace Qarn::Inst
