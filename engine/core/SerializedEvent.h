#pragma once
// SerializedEvent<A...>: an event whose listener list can also be authored as data. Authored
// (persistent) listeners name a target object and a registered method; they run first, then the
// listeners added by code.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/InvokeArg.h"
#include "engine/core/Ref.h"

namespace engine {

// Calls a registered method by name on the object's dynamic type (see TypeRegistry::Invoke).
bool InvokeRegisteredMethod(Object& target, std::string_view method, const InvokeArg& arg);

struct PersistentListener {
  Ref<Object> target;
  std::string method;
  InvokeArg argument;
  // Passes the event's own argument (single string, int or float) instead of `argument`.
  bool dynamic = false;
};

template <class... A>
class SerializedEvent {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler handler) { runtime_.Add(std::move(handler)); }
  bool Remove(const Handler& handler) { return runtime_.Remove(handler); }
  // Removes the listeners added by code; the authored ones stay.
  void Clear() { runtime_.Clear(); }
  bool Empty() const { return runtime_.Empty() && persistent_.empty(); }

  void AddPersistent(Ref<Object> target, std::string method, InvokeArg argument = {}, bool dynamic = false) {
    persistent_.push_back({std::move(target), std::move(method), std::move(argument), dynamic});
  }
  const std::vector<PersistentListener>& Persistent() const { return persistent_; }
  std::vector<PersistentListener>& Persistent() { return persistent_; }
  void ClearPersistent() { persistent_.clear(); }

  // Authored listeners first (dead targets are skipped), then the code listeners. The first
  // exception propagates.
  void Invoke(A... args) const {
    if (!persistent_.empty()) {
      const std::vector<PersistentListener> snapshot = persistent_;
      for (const PersistentListener& l : snapshot) {
        Object* target = l.target.Get();
        if (!target) continue;
        InvokeRegisteredMethod(*target, l.method, ArgumentFor(l, args...));
      }
    }
    runtime_.Invoke(args...);
  }

 private:
  static InvokeArg ArgumentFor(const PersistentListener& l, const A&... args) {
    if constexpr (sizeof...(A) == 1) {
      if (l.dynamic) {
        const auto& value = (args, ...);
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_convertible_v<const V&, std::string>) {
          return InvokeArg(std::string(value));
        } else if constexpr (std::is_floating_point_v<V>) {
          return InvokeArg(static_cast<float>(value));
        } else if constexpr (std::is_integral_v<V>) {
          return InvokeArg(static_cast<int>(value));
        }
      }
    }
    return l.argument;
  }

  std::vector<PersistentListener> persistent_;
  Event<A...> runtime_;
};

// A clone gets the authored listeners (targets remapped into the clone); code listeners stay
// with the original.
template <class... A>
struct FieldCopy<SerializedEvent<A...>> {
  static void Copy(SerializedEvent<A...>& dst, const SerializedEvent<A...>& src, const ObjectRemap& remap) {
    dst.ClearPersistent();
    for (const PersistentListener& l : src.Persistent()) {
      PersistentListener copy = l;
      FieldCopy<Ref<Object>>::Copy(copy.target, l.target, remap);
      dst.Persistent().push_back(std::move(copy));
    }
  }
};

}  // namespace engine
