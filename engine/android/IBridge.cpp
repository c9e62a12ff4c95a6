/*
 * Puts boxed values and calls into words for logs and error messages, and raises the errors for an
 * absent bridge and for a result of the wrong kind.
 */
#include "engine/android/IBridge.h"


namespace engine::android {

std::string Describe(const Value& value) {
  // One overload per alternative of Value, so a kind added to the variant won't compile until it
  // is described here.
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const Bytes& b) const { return "bytes[" + std::to_string(b.size()) + "]"; }
  };
  return std::visit(Visitor{}, value);
}

std::string DescribeCall(std::string_view fqcn, std::string_view method, const std::vector<Value>& args) {
  std::string text = std::string(fqcn) + "." + std::string(method) + "(";
  // The separator goes before every argument but the first: "a" and 12 give ("a", 12).
  for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + Describe(args[i]);
  return text + ")";
}

IBridge& IBridge::Require() {
  IBridge* current = Current();
  if (!current) throw BridgeError("The Android bridge is not available");
  return *current;
}

// Kept out of the header's template, which calls it only after the typed read has failed.
void IBridge::ThrowKind(const Value& result, const ClassHandle& handle, std::string_view method) {
  throw BridgeError(handle.Name() + "." + std::string(method) + " returned " + Describe(result) +
                    ", which is not of the kind asked for");
}

}  // namespace engine::android
