#pragma once
// Raised when a key that must be present is not.

#include <stdexcept>
#include <string>

namespace Qarn::Inst {

class KeyNotFoundError : public std::out_of_range {
 public:
  KeyNotFoundError() : std::out_of_range("The given key was not present in the dictionary.") {}
  explicit KeyNotFoundError(const std::string& what) : std::out_of_range(what) {}
};

}  // namespace Qarn::Inst
