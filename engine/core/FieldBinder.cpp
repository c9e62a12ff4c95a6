/*
 * Composes the messages of field binding and gives the base answers to reference, asset and
 * resource lookups, which log an error and return nullptr. A derived binder that has looked an
 * object up can pass it through Accepted, which returns it or logs why it was refused. Error and
 * Warning put Where() in front of their text; it reads the stack of parts that Scope objects push
 * and pop, so a message names the right place only while the scopes of the current nesting are
 * alive.
 */
#include "engine/core/FieldBinder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
// With an empty place the text stands alone, without a leading ": ".
std::string Prefixed(std::string where, std::string_view text) {
  if (!where.empty()) where += ": ";
  where += text;
  return where;
}

Object* Checked(FieldBinder& binder, Object* found, const FieldBinder::Accepts& accepts, std::string_view what,
                std::string_view name, std::type_index wanted) {
  if (!found) {
    binder.Error("no " + std::string(what) + " '" + std::string(name) + "'");
    return nullptr;
  }
  // An empty `accepts` takes every object; calling it without this test would throw
  // std::bad_function_call.
  if (accepts && !accepts(*found)) {
    binder.Error(std::string(what) + " '" + std::string(name) + "' is not a " + FieldBinder::TypeName(wanted));
    return nullptr;
  }
  return found;
}
}  // namespace

Object* FieldBinder::ResolveRef(std::string_view pathAndType, const Accepts&, std::type_index) {
  Error("reference '" + std::string(pathAndType) + "' to an object outside a prefab");
  return nullptr;
}

Object* FieldBinder::ResolveAsset(std::string_view address, const Accepts&, std::type_index) {
  Error("asset '" + std::string(address) + "' cannot be bound here (no asset store)");
  return nullptr;
}

std::string FieldBinder::TypeName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. When demangling
  // fails, the raw type name is returned instead.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Object* FieldBinder::ResolveResource(std::string_view path, const Accepts&, std::type_index) {
  Error("resource '" + std::string(path) + "' cannot be bound here (no built-in resources)");
  return nullptr;
}

Object* FieldBinder::Accepted(Object* found, const Accepts& accepts, std::string_view what, std::string_view name,
                              std::type_index wanted) {
  return Checked(*this, found, accepts, what, name, wanted);
}

std::string FieldBinder::Where() const {
  std::string where = Context();
  for (const Part& p : parts_) {
    // An empty member marks an index: context "Prefab 'UITips'" with the parts "items", 2 and "x"
    // gives "Prefab 'UITips'.items[2].x".
    if (p.member.empty()) {
      where += '[';
      where += std::to_string(p.index);
      where += ']';
    } else {
      where += '.';
      where += p.member;
    }
  }
  return where;
}

void FieldBinder::Error(std::string_view text) const { Debug::LogError(Prefixed(Where(), text)); }
void FieldBinder::Warning(std::string_view text) const { Debug::LogWarning(Prefixed(Where(), text)); }

}  // namespace engine
