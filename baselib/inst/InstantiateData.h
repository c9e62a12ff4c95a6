#pragma once
// One instantiation request: address, world placement, parent, the version of the instantiator
// when it was made, and the completion source the caller waits on. InstantiateData<> is the
// base; InstantiateData<T> serves a request for a T.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"

namespace Qarn::Inst {

class Instantiator;

template <class T = void>
class InstantiateData;

template <>
class InstantiateData<void> : public std::enable_shared_from_this<InstantiateData<void>> {
 public:
  InstantiateData() = default;
  virtual ~InstantiateData() = default;
  InstantiateData(const InstantiateData&) = delete;
  InstantiateData& operator=(const InstantiateData&) = delete;

  const std::string& address() const { return address_; }
  void SetAddress(std::string value) { address_ = std::move(value); }
  int version() const { return version_; }
  void SetVersion(int value) { version_ = value; }
  const engine::Vector3& position() const { return position_; }
  void SetPosition(const engine::Vector3& value) { position_ = value; }
  const engine::Quaternion& rotation() const { return rotation_; }
  void SetRotation(const engine::Quaternion& value) { rotation_ = value; }
  const engine::Ref<engine::Transform>& parent() const { return parent_; }
  void SetParent(engine::Ref<engine::Transform> value) { parent_ = std::move(value); }
  engine::CompletionSource<engine::Ref<engine::Object>>& TaskSource() { return taskSource_; }

  // The base completes at once and does nothing.
  virtual engine::Task<> ProcessOne(Instantiator&) { return engine::Task<>::Completed(); }

  // The request as a shared handle (requests are always made shared).
  std::shared_ptr<InstantiateData<void>> Self() { return shared_from_this(); }

  // Keeps the cancellation callback registered as long as the request lives.
  void SetRegistration(engine::CancellationRegistration registration) { registration_ = std::move(registration); }

 private:
  std::string address_;
  int version_ = 0;
  engine::Vector3 position_;
  engine::Quaternion rotation_;
  engine::Ref<engine::Transform> parent_;
  engine::CompletionSource<engine::Ref<engine::Object>> taskSource_;
  engine::CancellationRegistration registration_;
};

template <class T>
class InstantiateData : public InstantiateData<void> {
 public:
  engine::Task<> ProcessOne(Instantiator& instantiator) override;
};

}  // namespace Qarn::Inst
