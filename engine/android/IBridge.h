#pragma once
// The bridge to the host application's Android classes: class handles by fully qualified name
// and static calls with boxed arguments and a typed result. Errors of the host propagate to the
// caller. The engine installs its bridge as Current() (none: every use raises BridgeError).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/android/BridgeError.h"
#include "engine/android/BridgeValue.h"
#include "engine/android/ClassHandle.h"
#include "engine/log/CurrentOf.h"

namespace engine::android {

class IBridge : public CurrentOf<IBridge> {
 public:
  virtual ~IBridge() = default;

  // Throws BridgeError when the class is missing.
  virtual ClassHandle FindClass(std::string_view fqcn) = 0;
  // The static method's boxed result; BridgeError for a missing class or method.
  virtual Value CallStaticValue(const ClassHandle& handle, std::string_view method, const std::vector<Value>& args) = 0;
  // Logging of every call by the bridge.
  virtual void SetDebugOutput(bool on) = 0;

  // R: void, std::string, std::optional<std::string> (none: nullopt), std::int32_t, std::int64_t
  // (an int32 result widens), bool or Bytes. A result of another kind raises BridgeError.
  template <class R = void>
  R CallStatic(const ClassHandle& handle, std::string_view method, const std::vector<Value>& args = {}) {
    Value result = CallStaticValue(handle, method, args);
    if constexpr (std::is_void_v<R>) {
      return;
    } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
      if (std::holds_alternative<std::monostate>(result)) return std::nullopt;
      return Expect<std::string>(result, handle, method);
    } else if constexpr (std::is_same_v<R, std::int64_t>) {
      if (auto* narrow = std::get_if<std::int32_t>(&result)) return *narrow;
      return Expect<std::int64_t>(result, handle, method);
    } else {
      return Expect<R>(result, handle, method);
    }
  }

  // The current bridge; BridgeError when there is none.
  static IBridge& Require();

 private:
  template <class R>
  static R Expect(Value& result, const ClassHandle& handle, std::string_view method) {
    if (R* typed = std::get_if<R>(&result)) return std::move(*typed);
    ThrowKind(result, handle, method);
  }
  [[noreturn]] static void ThrowKind(const Value& result, const ClassHandle& handle, std::string_view method);
};

}  // namespace engine::android
