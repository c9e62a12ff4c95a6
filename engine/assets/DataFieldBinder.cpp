/*
 * Resolves asset and resource fields by asking whichever store is current at the moment of the
 * call. Without a store, or when the load fails, nullptr goes to Accepted together with the
 * address and the wanted type.
 */
#include "engine/assets/DataFieldBinder.h"

#include "engine/assets/AssetStore.h"

namespace engine {

Object* DataFieldBinder::ResolveAsset(std::string_view address, const Accepts& accepts, std::type_index wanted) {
  AssetStore* store = AssetStore::Current();
  return Accepted(store ? store->LoadObject(address) : nullptr, accepts, "asset", address, wanted);
}

Object* DataFieldBinder::ResolveResource(std::string_view path, const Accepts& accepts, std::type_index wanted) {
  BuiltinResources* resources = BuiltinResources::Current();
  return Accepted(resources ? resources->LoadObject(path) : nullptr, accepts, "resource", path, wanted);
}

}  // namespace engine
