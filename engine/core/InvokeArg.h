#pragma once

#include <string>
#include <utility>

namespace engine {

// The argument of a call by method name. A method taking a string gets `text`, one taking an
// int gets `integer`, one taking a float gets `number`; a method without parameter gets none.
struct InvokeArg {
  InvokeArg() = default;
  InvokeArg(std::string s) : text(std::move(s)) {}  // NOLINT(google-explicit-constructor)
  InvokeArg(const char* s) : text(s ? s : "") {}    // NOLINT(google-explicit-constructor)
  InvokeArg(int i) : integer(i) {}                  // NOLINT(google-explicit-constructor)
  InvokeArg(float f) : number(f) {}                 // NOLINT(google-explicit-constructor)

  std::string text;
  int integer = 0;
  float number = 0.0f;
};

}  // namespace engine
