#pragma once
// Base of the concrete storage modules. Each module lists its JSON members once, in stored order,
// in a static `Members(self, visit)` that calls visit(name, field) per member; the writer and the
// reader both walk that one list.

#include "engine/json/Json.h"
#include "game/storage/StorageBase.h"
#include "game/storage/StorageJson.h"

namespace LocalStorage {

template <class Module>
class StorageModule : public StorageBase {
 protected:
  using StorageBase::StorageBase;

  void WriteMembers(engine::json::Json& j) const override {
    Module::Members(static_cast<const Module&>(*this),
                    [&j](const char* name, const auto& field) { StorageJson::Put(j, name, field); });
  }
  void ReadMembers(const engine::json::Json& j) override {
    Module::Members(static_cast<Module&>(*this), [&j](const char* name, auto& field) { StorageJson::Take(j, name, field); });
  }
};

}  // namespace LocalStorage
