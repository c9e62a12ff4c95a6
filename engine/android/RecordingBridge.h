#pragma once
// The test bridge: a HostBridge that records every class lookup and static call, answers a
// defined class's unregistered methods with none, and can be given fixed results.

#include <string>
#include <string_view>
#include <vector>

#include "engine/android/HostBridge.h"

namespace engine::android {

class RecordingBridge final : public HostBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<Value> args;
  };

  // The method answers `result` to every call.
  void SetResult(std::string fqcn, std::string method, Value result);

  ClassHandle FindClass(std::string_view fqcn) override;
  Value CallStaticValue(const ClassHandle& handle, std::string_view method, const std::vector<Value>& args) override;
  void SetDebugOutput(bool on) override;

  const std::vector<Call>& Calls() const { return calls_; }
  // "Class.method(arg, ...)" per call, in order.
  std::vector<std::string> CallTexts() const;
  // Every class asked for, found or not, in order.
  const std::vector<std::string>& Lookups() const { return lookups_; }
  // Every SetDebugOutput switch, in order.
  const std::vector<bool>& DebugSwitches() const { return debugSwitches_; }
  void ClearRecord();

 private:
  std::vector<Call> calls_;
  std::vector<std::string> lookups_;
  std::vector<bool> debugSwitches_;
};

}  // namespace engine::android
