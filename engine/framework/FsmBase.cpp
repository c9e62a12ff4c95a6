/*
 * Holds the owner-independent part of a machine's life: the link its handles share, error messages
 * and the shutdown sequence.
 */
#include "engine/framework/FsmBase.h"

#include <cstdlib>
#include <cxxabi.h>

#include "engine/log/Debug.h"

namespace engine::fsm {

namespace detail {

std::string TypeName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? std::string(demangled) : std::string(type.name());
  // The demangler's buffer comes from malloc; on failure it is null, which free accepts.
  std::free(demangled);
  return name;
}

}  // namespace detail

FsmBase::FsmBase(std::string name, std::type_index ownerType, FsmContainer& container)
    : name_(std::move(name)), ownerType_(ownerType), container_(&container), link_(std::make_shared<detail::FsmLink>()) {
  link_->fsm = this;
  link_->name = name_;
}

FsmBase::~FsmBase() { link_->fsm = nullptr; }

void FsmBase::LogError(std::string_view what) const {
  Debug::LogError("FSM '" + name_ + "' (owner " + detail::TypeName(ownerType_) + "): " + std::string(what));
}

// State lifetimes are cancelled before the hooks run, while named data is cleared only after them.
void FsmBase::Shutdown() {
  ownerWatch_.Unregister();
  CancelStateLifetimes();
  RunShutdownHooks();
  data_.Clear();
}

}  // namespace engine::fsm
