#pragma once
// Owner of the procedure machine: keeps the configured procedures and the entrance, builds the
// machine in a container (every procedure's OnInit in list order) and enters the entrance.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/framework/FsmContainer.h"
#include "engine/framework/FsmRef.h"
#include "engine/framework/ProcedureBase.h"

namespace engine {

class ProcedureOwner {
 public:
  static constexpr const char* kMachineName = "ProcedureFsm";

  ProcedureOwner() = default;
  ProcedureOwner(const ProcedureOwner&) = delete;
  ProcedureOwner& operator=(const ProcedureOwner&) = delete;
  // Destroys the machine if it still runs.
  ~ProcedureOwner();

  // Keeps the procedures (in order) and the entrance type until Launch. Refused with an error
  // once launched.
  void Configure(std::vector<std::unique_ptr<ProcedureBase>> procedures, std::type_index entrance);
  bool IsConfigured() const { return entrance_.has_value(); }

  // Creates the machine in `container` (every OnInit in list order), then starts the entrance.
  // Not configured, already launched or an entrance missing from the list: an error, nothing
  // built, false. Duplicate procedure types throw std::logic_error, as for any machine.
  bool Launch(fsm::FsmContainer& container);
  bool IsLaunched() const { return machine_.IsSet(); }
  // Destroys the procedure machine (its hooks run); nothing when there is none.
  void Shutdown();

  // Null before the launch and once the machine is destroyed.
  ProcedureBase* CurrentProcedure() const;
  template <class T>
  T* GetProcedure() const {
    ProcedureFsm* m = machine_.Get();
    return m ? m->template GetState<T>() : nullptr;
  }
  template <class T>
  bool HasProcedure() const {
    return GetProcedure<T>() != nullptr;
  }
  const fsm::FsmRef<ProcedureOwner>& Machine() const { return machine_; }

 private:
  std::vector<std::unique_ptr<ProcedureBase>> procedures_;
  std::optional<std::type_index> entrance_;
  fsm::FsmRef<ProcedureOwner> machine_;
  fsm::FsmContainer* container_ = nullptr;  // valid while the machine is alive
};

}  // namespace engine
