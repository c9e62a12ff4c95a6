#pragma once
// Owns the state machines of one FsmComponent: creation with a unique (owner type, name) key,
// lookup, destruction and the per-frame update of every running machine.

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/framework/Fsm.h"
#include "engine/framework/FsmRef.h"
#include "engine/log/Debug.h"
#include "engine/tasks/CancellationToken.h"

namespace engine::fsm {

class FsmContainer {
 public:
  FsmContainer() = default;
  FsmContainer(const FsmContainer&) = delete;
  FsmContainer& operator=(const FsmContainer&) = delete;
  // Destroys every live machine (their hooks run), then frees them all.
  ~FsmContainer();

  // Makes a machine and runs every state's OnInit in list order. A name already used by a
  // machine of the same owner type, an empty list, a null state or two states of one type
  // throw std::logic_error. An owner with a public LifetimeToken() destroys its machine when
  // that token is cancelled; an owner whose token already is gets no machine (error, unset
  // handle).
  template <class Owner>
  FsmRef<Owner> CreateFsm(std::string name, Owner& owner, std::vector<std::unique_ptr<FsmState<Owner>>> states);

  // Unset when no live machine of that owner type has the name.
  template <class Owner>
  FsmRef<Owner> GetFsm(std::string_view name) const;
  template <class Owner>
  bool HasFsm(std::string_view name) const {
    return Find(std::type_index(typeid(Owner)), name) != nullptr;
  }

  // Marks the machine destroyed and frees its key at once, cancels every state's lifetime
  // token, runs the current state's OnLeave(true), then every OnDestroy in list order. Allowed
  // from the machine's own hooks; the object itself is freed by CollectDestroyed(). A dead or
  // unset handle does nothing (false).
  template <class Owner>
  bool DestroyFsm(const FsmRef<Owner>& fsm) {
    Fsm<Owner>* m = fsm.Get();
    return m && Destroy(*m);
  }
  template <class Owner>
  bool DestroyFsm(std::string_view name) {
    FsmBase* m = Find(std::type_index(typeid(Owner)), name);
    return m && Destroy(*m);
  }
  bool Destroy(FsmBase& fsm);
  // Every live machine, in creation order.
  void DestroyAll();

  // OnUpdate of each running machine once, over a snapshot in creation order: machines
  // destroyed earlier in the walk are skipped, machines created during it wait for the next
  // call. An exception escaping one machine's hook is logged and the walk goes on.
  void Update(float elapseSeconds, float realElapseSeconds);

  // Frees the machines destroyed since the last call (the end-of-frame destroy pass); nothing
  // is freed during an update walk. Returns how many were freed.
  std::size_t CollectDestroyed();

  // Live machines.
  std::size_t Count() const { return live_.size(); }
  // Destroyed, not freed yet.
  std::size_t DestroyedCount() const { return destroyed_.size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;

  FsmBase* Find(std::type_index owner, std::string_view name) const;
  template <class Owner>
  static void CheckStates(const std::string& name, const std::vector<std::unique_ptr<FsmState<Owner>>>& states);
  [[noreturn]] static void ThrowBadStates(const std::string& name, const std::string& why);

  std::vector<std::unique_ptr<FsmBase>> live_;       // creation order
  std::vector<std::unique_ptr<FsmBase>> destroyed_;  // waiting to be freed
  std::map<Key, FsmBase*> byKey_;
  std::vector<FsmBase*> snapshot_;
  int walking_ = 0;
};

template <class Owner>
void FsmContainer::CheckStates(const std::string& name, const std::vector<std::unique_ptr<FsmState<Owner>>>& states) {
  if (states.empty()) ThrowBadStates(name, "has no states");
  std::unordered_set<std::type_index> seen;
  for (const auto& s : states) {
    if (!s) ThrowBadStates(name, "has a null state");
    if (!seen.insert(std::type_index(typeid(*s))).second)
      ThrowBadStates(name, "has two states of type " + detail::TypeName(std::type_index(typeid(*s))));
  }
}

template <class Owner>
FsmRef<Owner> FsmContainer::CreateFsm(std::string name, Owner& owner,
                                      std::vector<std::unique_ptr<FsmState<Owner>>> states) {
  const std::type_index ownerType(typeid(Owner));
  if (Find(ownerType, name))
    throw std::logic_error("FSM '" + name + "' of owner " + detail::TypeName(ownerType) + " already exists");
  CheckStates<Owner>(name, states);

  CancellationToken ownerToken;
  constexpr bool kWatchOwner = requires(Owner& o) {
    { o.LifetimeToken() } -> std::convertible_to<CancellationToken>;
  };
  if constexpr (kWatchOwner) {
    ownerToken = owner.LifetimeToken();
    if (ownerToken.IsCancellationRequested()) {
      Debug::LogError("FSM '" + name + "' not created: its owner " + detail::TypeName(ownerType) + " is destroyed");
      return {};
    }
  }

  auto machine = std::make_unique<Fsm<Owner>>(detail::FsmKey{}, name, owner, std::move(states), *this);
  Fsm<Owner>* raw = machine.get();
  std::shared_ptr<detail::FsmLink> link = raw->link_;
  live_.push_back(std::move(machine));
  byKey_.emplace(Key(ownerType, std::move(name)), raw);

  static_cast<FsmBase&>(*raw).RunInitHooks();
  if constexpr (kWatchOwner) {
    if (!raw->IsDestroyed()) raw->ownerWatch_ = ownerToken.Register([this, raw] { Destroy(*raw); });
  }
  return FsmRef<Owner>(detail::FsmKey{}, std::move(link));
}

template <class Owner>
FsmRef<Owner> FsmContainer::GetFsm(std::string_view name) const {
  FsmBase* m = Find(std::type_index(typeid(Owner)), name);
  if (!m) return {};
  return FsmRef<Owner>(detail::FsmKey{}, m->link_);
}

}  // namespace engine::fsm
