#pragma once
// A handle to a host class, made by IBridge::FindClass from its fully qualified name. A default
// handle is none.

#include <string>
#include <utility>

namespace engine::android {

class ClassHandle {
 public:
  ClassHandle() = default;
  explicit ClassHandle(std::string fqcn) : name_(std::move(fqcn)) {}

  const std::string& Name() const { return name_; }
  bool IsSet() const { return !name_.empty(); }
  explicit operator bool() const { return IsSet(); }
  friend bool operator==(const ClassHandle&, const ClassHandle&) = default;

 private:
  std::string name_;
};

}  // namespace engine::android
