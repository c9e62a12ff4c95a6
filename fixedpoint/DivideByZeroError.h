#pragma once

#include <stdexcept>

namespace Drayfen::Math::FixedPoint {

// Raised by the remainder operations for a zero divisor.
class DivideByZeroError : public std::domain_error {
 public:
  DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

}  // namespace Drayfen::Math::FixedPoint
