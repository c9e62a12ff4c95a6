#pragma once
// Raised when an argument is out of its accepted range or form.

#include <stdexcept>
#include <string>

namespace Qarn::Inst {

class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const std::string& what, std::string paramName = {})
      : std::invalid_argument(what), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace Qarn::Inst
