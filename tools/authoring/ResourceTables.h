#pragma once
// Reads of the built-in resource tables a generator run cannot do without.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "tools/authoring/AuthoringDataError.h"

namespace authoring {

// Every row of T's built-in resource table (under its current table name); a table that is
// missing raises AuthoringDataError naming it. A malformed table raises ConfLoadError.
template <class T>
std::vector<std::shared_ptr<T>> RequireAllByResources() {
  auto rows = T::GetAllByResources();
  if (rows.empty()) {
    const std::string name = T::TableNameSet().value_or(std::string(T::TypeName));
    engine::BuiltinResources* resources = engine::BuiltinResources::Current();
    if (!resources) throw AuthoringDataError("table " + name + " cannot be read: no engine is running");
    if (!resources->LoadText(name))
      throw AuthoringDataError("table " + name + " is missing from the built-in resources (" +
                               resources->Root().string() + ")");
  }
  return rows;
}

}  // namespace authoring
