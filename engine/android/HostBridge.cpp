/*
 * Answers static calls from a two-level map, class name to method name to function. A call checks
 * the class, logs if asked to, then looks up the method and runs it; a miss at either level ends
 * in BridgeError.
 */
#include "engine/android/HostBridge.h"

#include "engine/log/Debug.h"

namespace engine::android {

void HostBridge::DefineClass(std::string fqcn) {
  // Leaves a class that is already there untouched, with its methods.
  classes_.try_emplace(std::move(fqcn));
}

void HostBridge::Register(std::string fqcn, std::string method, Method fn) {
  classes_[std::move(fqcn)].insert_or_assign(std::move(method), std::move(fn));
}

void HostBridge::RemoveClass(std::string_view fqcn) {
  if (auto it = classes_.find(fqcn); it != classes_.end()) classes_.erase(it);
}

bool HostBridge::HasClass(std::string_view fqcn) const {
  return classes_.find(fqcn) != classes_.end();
}

ClassHandle HostBridge::FindClass(std::string_view fqcn) {
  if (!HasClass(fqcn)) throw BridgeError("Class " + std::string(fqcn) + " is not found");
  return ClassHandle(std::string(fqcn));
}

void HostBridge::CheckClass(const ClassHandle& handle) const {
  // An unset handle fails here, and so does one whose class was removed after FindClass made it.
  if (!handle || !HasClass(handle.Name())) throw BridgeError("Class " + handle.Name() + " is not found");
}

// The pointer leads into the map, so it must not be used after the method is replaced or its class
// removed.
const HostBridge::Method* HostBridge::FindMethod(std::string_view fqcn, std::string_view method) const {
  auto c = classes_.find(fqcn);
  if (c == classes_.end()) return nullptr;
  auto m = c->second.find(method);
  return m == c->second.end() ? nullptr : &m->second;
}

Value HostBridge::CallStaticValue(const ClassHandle& handle, std::string_view method, const std::vector<Value>& args) {
  CheckClass(handle);
  if (debugOutput_) Debug::Log("Android call " + DescribeCall(handle.Name(), method, args));
  const Method* fn = FindMethod(handle.Name(), method);
  // An empty function counts as missing too.
  if (!fn || !*fn) throw BridgeError("Method " + DescribeCall(handle.Name(), method, args) + " is not found");
  const Method call = *fn;  // the function may register others
  return call(args);
}

}  // namespace engine::android
