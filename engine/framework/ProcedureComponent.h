#pragma once
// The framework's procedure component: configured by the start-scene builder with the
// procedures and the entrance; in its Start it builds the procedure machine through the
// registered FsmComponent (every OnInit in list order) and enters the entrance. The machine is
// then updated with the other machines, once per frame.

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/ProcedureOwner.h"

namespace engine {

class ProcedureComponent : public FrameworkComponent {
 public:
  // Before Start; later calls log an error and change nothing.
  void Configure(std::vector<std::unique_ptr<ProcedureBase>> procedures, std::type_index entrance);

  ProcedureBase* CurrentProcedure() const { return owner_.CurrentProcedure(); }
  template <class T>
  T* GetProcedure() const {
    return owner_.GetProcedure<T>();
  }
  template <class T>
  bool HasProcedure() const {
    return owner_.HasProcedure<T>();
  }
  const ProcedureOwner& Owner() const { return owner_; }

 protected:
  // No FsmComponent registered: an error, no machine.
  void Start() override;
  // The procedure machine goes with it.
  void OnDestroyed() override;

 private:
  ProcedureOwner owner_;
  bool started_ = false;
};

}  // namespace engine
