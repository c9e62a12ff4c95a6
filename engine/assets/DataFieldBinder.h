#pragma once
// Binds plain data (settings, asset manifests): references to objects are refused, assets and
// resources come from the current stores.

#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/FieldBinder.h"

namespace engine {

class DataFieldBinder : public FieldBinder {
 public:
  explicit DataFieldBinder(std::string where) : FieldBinder(std::move(where)) {}

  // The current asset store's asset at `address` (none without a store).
  Object* ResolveAsset(std::string_view address, const Accepts& accepts, std::type_index wanted) override;
  // The current built-in resources' resource at `path` (none without them).
  Object* ResolveResource(std::string_view path, const Accepts& accepts, std::type_index wanted) override;
};

}  // namespace engine
