#pragma once
// A bridge whose classes and static methods are functions registered by the host program: the
// desktop app registers its stand-ins here. A class exists once defined (or once one of its
// methods is registered); a call to a method that is not registered raises BridgeError, an
// exception of a method propagates.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/IBridge.h"

namespace engine::android {

class HostBridge : public IBridge {
 public:
  using Method = std::function<Value(const std::vector<Value>& args)>;

  void DefineClass(std::string fqcn);
  // Defines the class when needed; replaces an earlier function of that name.
  void Register(std::string fqcn, std::string method, Method fn);
  // Forgets the class and its methods.
  void RemoveClass(std::string_view fqcn);
  bool HasClass(std::string_view fqcn) const;

  ClassHandle FindClass(std::string_view fqcn) override;
  Value CallStaticValue(const ClassHandle& handle, std::string_view method, const std::vector<Value>& args) override;
  void SetDebugOutput(bool on) override { debugOutput_ = on; }
  bool DebugOutput() const { return debugOutput_; }

 protected:
  // The registered function, or null when the class has no such method.
  const Method* FindMethod(std::string_view fqcn, std::string_view method) const;
  // Raises BridgeError unless the handle names a defined class.
  void CheckClass(const ClassHandle& handle) const;

 private:
  std::map<std::string, std::map<std::string, Method, std::less<>>, std::less<>> classes_;
  bool debugOutput_ = false;
};

}  // namespace engine::android
