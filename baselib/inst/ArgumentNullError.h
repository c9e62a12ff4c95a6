#pragma once
// Raised when a required argument is null; names the argument.

#include <string>

#include "baselib/inst/ArgumentError.h"

namespace Qarn::Inst {

class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(const std::string& paramName)
      : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

}  // namespace Qarn::Inst
