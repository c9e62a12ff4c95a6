#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Drayfen::Math::FixedPoint {

// An argument outside the domain of an operation; what() is the message, ParamName() the
// parameter's name.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  ArgumentOutOfRangeError(std::string paramName, const std::string& message)
      : std::out_of_range(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace Drayfen::Math::FixedPoint
