#pragma once
// Raised when a program invariant is broken (for example a negative entry size).

#include <stdexcept>

namespace Qarn::Inst {

class InvalidProgramError : public std::logic_error {
 public:
  InvalidProgramError() : std::logic_error("") {}
};

}  // namespace Qarn::Inst
