#pragma once
// dynamic_cast by the object's dynamic type. What dynamic_cast<To*>(from) gives depends only on
// the dynamic type of *from (and From): the offset it applies, or that it fails. That outcome is
// kept per dynamic type in a small direct-mapped table for each (To, From), so that a repeated
// cast costs a typeid and a compare instead of a walk of the class hierarchy with a string
// compare of type names at every step.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

struct CastEntry {
  const std::type_info* type;  // null: an empty entry
  std::ptrdiff_t offset;       // kCastFails when the cast gives null
};

inline constexpr std::ptrdiff_t kCastFails = PTRDIFF_MIN;
inline constexpr std::size_t kCastSlots = 64;

// One table per (To, From); its entries are filled as casts run, a colliding type replaces the
// entry. thread_local: nothing is shared between threads.
template <class To, class From>
struct CastTable {
  static inline thread_local CastEntry entries[kCastSlots]{};
};

inline std::size_t CastSlot(const std::type_info* type) {
  const auto bits = reinterpret_cast<std::uintptr_t>(type);
  return static_cast<std::size_t>((bits >> 4) ^ (bits >> 11)) & (kCastSlots - 1);
}

}  // namespace detail

// dynamic_cast<To*>(from), exactly; null for null.
template <class To, class From>
To* CachedCast(From* from) {
  static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source type");
  if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>>) {
    return from;
  } else {
    if (!from) return nullptr;
    const std::type_info* type = &typeid(*from);
    detail::CastEntry& entry =
        detail::CastTable<std::remove_cv_t<To>, std::remove_cv_t<From>>::entries[detail::CastSlot(type)];
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    if (entry.type != type) {
      To* cast = dynamic_cast<To*>(from);
      entry.type = type;
      entry.offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from)
                          : detail::kCastFails;
      return cast;
    }
    if (entry.offset == detail::kCastFails) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + entry.offset);
  }
}

}  // namespace engine
