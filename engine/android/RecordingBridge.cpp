/*
 * Notes each lookup, call and debug switch in its own list, then passes it on to HostBridge.
 * SetResult goes through the normal registration, so fixed results take the same path as real
 * functions.
 */
#include "engine/android/RecordingBridge.h"

namespace engine::android {

void RecordingBridge::SetResult(std::string fqcn, std::string method, Value result) {
  Register(std::move(fqcn), std::move(method), [result](const std::vector<Value>&) { return result; });
}

ClassHandle RecordingBridge::FindClass(std::string_view fqcn) {
  // Noted before the lookup, which may throw.
  lookups_.emplace_back(fqcn);
  return HostBridge::FindClass(fqcn);
}

Value RecordingBridge::CallStaticValue(const ClassHandle& handle, std::string_view method,
                                       const std::vector<Value>& args) {
  // Comes first, so a call on an undefined class throws and leaves no record.
  CheckClass(handle);
  // Recorded before the function runs, so a call whose function throws is still listed.
  calls_.push_back({handle.Name(), std::string(method), args});
  if (!FindMethod(handle.Name(), method)) return Value{};
  return HostBridge::CallStaticValue(handle, method, args);
}

void RecordingBridge::SetDebugOutput(bool on) {
  debugSwitches_.push_back(on);
  HostBridge::SetDebugOutput(on);
}

std::vector<std::string> RecordingBridge::CallTexts() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(DescribeCall(c.className, c.method, c.args));
  return out;
}

void RecordingBridge::ClearRecord() {
  calls_.clear();
  lookups_.clear();
  debugSwitches_.clear();
}

}  // namespace engine::android
