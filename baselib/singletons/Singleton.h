#pragma once
// Plain-object singleton base: the one T is made with its parameterless constructor on the first
// access of Instance() and lives to the end of the run.

namespace Com::Qarn::AppBase {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

}  // namespace Com::Qarn::AppBase
