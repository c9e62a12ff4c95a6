#pragma once
// The part of every state machine that does not depend on its owner type: name, owner type,
// named data and the destroyed flag. Machines are made and destroyed by an FsmContainer.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/framework/FsmData.h"
#include "engine/tasks/CancellationToken.h"

namespace engine::fsm {

class FsmBase;
class FsmContainer;

namespace detail {

// Shared by a machine and its handles; `fsm` is cleared the moment the machine is destroyed.
struct FsmLink {
  FsmBase* fsm = nullptr;
  std::string name;
};

// Only the container makes machines.
class FsmKey {
  friend class fsm::FsmContainer;
  FsmKey() = default;
};

// Readable name of a type (demangled where the compiler allows).
std::string TypeName(std::type_index type);

}  // namespace detail

class FsmBase {
 public:
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;
  virtual ~FsmBase();

  // Hears every state entered by any machine, after it became current and before its enter
  // hook runs, so nested changes are heard in order (traces, tests); none by default.
  using EnterObserver = void (*)(const FsmBase& machine, std::type_index state);
  static void SetEnterObserver(EnterObserver observer) { enterObserver_ = observer; }

  const std::string& Name() const { return name_; }
  std::type_index OwnerType() const { return ownerType_; }
  bool IsDestroyed() const { return destroyed_; }
  // Started and not destroyed.
  bool IsRunning() const { return !destroyed_ && HasCurrent(); }
  // The dynamic type of the current state; nullopt before the start and once destroyed.
  virtual std::optional<std::type_index> CurrentStateType() const = 0;
  virtual std::size_t StateCount() const = 0;

  // Named data: bool, int, float, std::string (a string literal is stored as one), Vector2,
  // Vector3. Kept across changes of state; ignored once the machine is destroyed.
  template <class V>
  void SetData(std::string name, V value) {
    if (destroyed_) return;
    data_.Set(std::move(name), std::move(value));
  }
  // Absent, of another kind or destroyed machine: nullopt.
  template <class V>
  std::optional<V> GetData(std::string_view name) const {
    if (destroyed_) return std::nullopt;
    return data_.Get<V>(name);
  }
  bool HasData(std::string_view name) const { return !destroyed_ && data_.Has(name); }
  bool RemoveData(std::string_view name) { return !destroyed_ && data_.Remove(name); }

 protected:
  FsmBase(std::string name, std::type_index ownerType, FsmContainer& container);

  virtual bool HasCurrent() const = 0;
  // The per-frame hook of the current state.
  virtual void UpdateCurrent(float elapseSeconds, float realElapseSeconds) = 0;
  // Every state's init hook in list order.
  virtual void RunInitHooks() = 0;
  // Cancels every state's lifetime token.
  virtual void CancelStateLifetimes() = 0;
  // The current state's leave (shutdown) and every state's destroy hook in list order.
  virtual void RunShutdownHooks() = 0;

  void LogError(std::string_view what) const;
  void NotifyEnter(std::type_index state) const {
    if (enterObserver_ != nullptr) enterObserver_(*this, state);
  }

 private:
  friend class FsmContainer;

  // After the container marked the machine destroyed and released its key.
  void Shutdown();

  static inline EnterObserver enterObserver_ = nullptr;

  std::string name_;
  std::type_index ownerType_;
  FsmContainer* container_;
  std::shared_ptr<detail::FsmLink> link_;
  FsmData data_;
  CancellationRegistration ownerWatch_;
  bool destroyed_ = false;
};

}  // namespace engine::fsm
