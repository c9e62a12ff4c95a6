/*
 * Stores the type descriptions and walks them at run time to copy fields and call methods by name.
 * Two maps, by name and by type, point into the entries owned by types_, and Add keeps them in
 * step. A walk up the bases converts the instance pointer with toBase at every step, because the
 * callables of a type accept only a pointer to that type. The free functions at the end serve
 * callers that do not include the registry.
 */
#include "engine/core/TypeRegistry.h"

#include <typeinfo>

#include "engine/core/SerializedEvent.h"
#include "engine/log/Debug.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so registration does not depend on the order of static
  // initialisation.
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::Add(TypeInfo info) {
  auto byName = byName_.find(info.name);
  auto byType = byType_.find(info.type);
  // Registering again overwrites the entry in place: pointers handed out earlier stay valid, and
  // both map keys are unchanged.
  if (byName != byName_.end() && byType != byType_.end() && byName->second == byType->second) {
    *byName->second = std::move(info);
    return byName->second;
  }
  if (byName != byName_.end()) {
    Debug::LogError("Type name '" + info.name + "' is already registered for another type");
    return nullptr;
  }
  if (byType != byType_.end()) {
    Debug::LogError("Type '" + info.name + "' is already registered as '" + byType->second->name + "'");
    return nullptr;
  }
  // Each entry has its own allocation, so its address survives growth of the vector. `info` is
  // moved from here, hence the keys are read from `added`.
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  TypeInfo* added = types_.back().get();
  byName_[added->name] = added;
  byType_.emplace(added->type, added);
  return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) const {
  auto it = byName_.find(std::string(typeName));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const {
  // This matches the exact dynamic type: an unregistered subclass of a registered type is not
  // found.
  return Find(std::type_index(typeid(object)));
}

const TypeInfo* TypeRegistry::BaseOf(const TypeInfo& info) const {
  if (!info.base) return nullptr;
  return Find(*info.base);
}

// Searches from the derived type upwards, so a method registered on T hides one of the same name
// on its base. On success `self` points to the type that owns the method.
const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& info, std::string_view method, void*& self) const {
  const TypeInfo* current = &info;
  // The limit ends the walk if the registered bases form a loop.
  for (int depth = 0; current && depth < 64; ++depth) {
    for (const MethodInfo& m : current->methods)
      if (m.name == method) return &m;
    if (!current->base || !current->toBase) return nullptr;
    self = current->toBase(self);
    current = Find(*current->base);
  }
  return nullptr;
}

bool TypeRegistry::Invoke(Object& object, std::string_view method, const InvokeArg& arg) const {
  if (!object.IsAlive()) return false;
  const TypeInfo* info = FindFor(object);
  if (!info || !info->fromObject) return false;
  void* self = info->fromObject(&object);
  if (!self) return false;
  // May move `self` to a base part, which is the pointer the call below needs.
  const MethodInfo* m = FindMethod(*info, method, self);
  if (!m) return false;
  m->call(self, arg);
  return true;
}

bool TypeRegistry::HasMethod(const Object& object, std::string_view method) const {
  const TypeInfo* info = FindFor(object);
  if (!info || !info->fromObject) return false;
  // The cast only satisfies the signature of fromObject; no method is called.
  void* self = info->fromObject(const_cast<Object*>(&object));
  return self && FindMethod(*info, method, self);
}

void TypeRegistry::ForEachField(const TypeInfo& info, void* self,
                                const std::function<void(const FieldInfo&, void*)>& fn) const {
  // With C deriving from B and B from A, the fields come in the order A, B, C. An unregistered
  // base ends the upward walk, but the type's own fields are still visited.
  if (const TypeInfo* base = BaseOf(info); base && info.toBase) ForEachField(*base, info.toBase(self), fn);
  for (const FieldInfo& f : info.fields) fn(f, f.address(self));
}

void TypeRegistry::CopyFields(const TypeInfo& info, void* dst, const void* src, const ObjectRemap& remap) const {
  if (const TypeInfo* base = BaseOf(info); base && info.toBase) {
    // toBase takes a mutable pointer but only converts it; the copy functions receive `src` as
    // const again.
    CopyFields(*base, info.toBase(dst), info.toBase(const_cast<void*>(src)), remap);
  }
  for (const FieldInfo& f : info.fields) f.copy(dst, src, remap);
}

namespace detail {
void RemapRegisteredStruct(std::type_index type, void* dst, const void* src, const ObjectRemap& remap) {
  // A type not registered as a struct leaves `dst` untouched.
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  if (!info || info->kind != TypeKind::Struct || info->fields.empty()) return;
  TypeRegistry::Instance().CopyFields(*info, dst, src, remap);
}
}  // namespace detail

bool InvokeRegisteredMethod(Object& target, std::string_view method, const InvokeArg& arg) {
  // Any false from Invoke ends in the warning, including a dead target or an unregistered type.
  if (TypeRegistry::Instance().Invoke(target, method, arg)) return true;
  Debug::LogWarning("Method '" + std::string(method) + "' not found on '" + target.Name() + "'");
  return false;
}

}  // namespace engine
