#pragma once
// How a registered field is copied onto a clone: references into the copied tree are remapped.

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/ObjectRemap.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
// Remaps the registered fields of a struct value after it was assigned (no-op when unknown).
void RemapRegisteredStruct(std::type_index type, void* dst, const void* src, const ObjectRemap& remap);
}  // namespace detail

template <class V>
struct FieldCopy {
  static void Copy(V& dst, const V& src, const ObjectRemap& remap) {
    dst = src;
    if constexpr (std::is_class_v<V> && !std::is_same_v<V, std::string>) {
      detail::RemapRegisteredStruct(typeid(V), &dst, &src, remap);
    }
  }
};

template <class U>
struct FieldCopy<Ref<U>> {
  static void Copy(Ref<U>& dst, const Ref<U>& src, const ObjectRemap& remap) {
    dst = src;
    U* target = src.Get();
    if (!target) return;
    const Object* original = nullptr;
    if constexpr (std::is_base_of_v<Object, U>) {
      original = target;
    } else {
      original = dynamic_cast<const Object*>(target);
    }
    if (Object* clone = remap.Map(original)) {
      if (U* mapped = dynamic_cast<U*>(clone)) dst = Ref<U>(mapped);
    }
  }
};

template <class X, class Alloc>
struct FieldCopy<std::vector<X, Alloc>> {
  static void Copy(std::vector<X, Alloc>& dst, const std::vector<X, Alloc>& src, const ObjectRemap& remap) {
    dst.clear();
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCopy<X>::Copy(dst[i], src[i], remap);
  }
};

template <class Alloc>
struct FieldCopy<std::vector<bool, Alloc>> {
  static void Copy(std::vector<bool, Alloc>& dst, const std::vector<bool, Alloc>& src, const ObjectRemap&) {
    dst = src;
  }
};

}  // namespace engine
