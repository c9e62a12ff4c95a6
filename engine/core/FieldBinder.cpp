#include "engine/core/FieldBinder.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
std::string Prefixed(const std::string& where, std::string_view text) {
  return where.empty() ? std::string(text) : where + ": " + std::string(text);
}

Object* Checked(FieldBinder& binder, Object* found, const FieldBinder::Accepts& accepts, std::string_view what,
                std::string_view name, std::string_view wanted) {
  if (!found) {
    binder.Error("no " + std::string(what) + " '" + std::string(name) + "'");
    return nullptr;
  }
  if (accepts && !accepts(*found)) {
    binder.Error(std::string(what) + " '" + std::string(name) + "' is not a " + std::string(wanted));
    return nullptr;
  }
  return found;
}
}  // namespace

Object* FieldBinder::ResolveRef(std::string_view pathAndType, const Accepts&, std::string_view) {
  Error("reference '" + std::string(pathAndType) + "' to an object outside a prefab");
  return nullptr;
}

Object* FieldBinder::ResolveAsset(std::string_view address, const Accepts& accepts, std::string_view wanted) {
  return Checked(*this, AssetStore::Current().LoadObject(address), accepts, "asset", address, wanted);
}

Object* FieldBinder::ResolveResource(std::string_view path, const Accepts& accepts, std::string_view wanted) {
  return Checked(*this, BuiltinResources::Current().LoadObject(path), accepts, "resource", path, wanted);
}

void FieldBinder::Error(std::string_view text) const { Debug::LogError(Prefixed(where_, text)); }
void FieldBinder::Warning(std::string_view text) const { Debug::LogWarning(Prefixed(where_, text)); }

}  // namespace engine
