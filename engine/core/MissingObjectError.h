#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code reaches through a handle whose object was destroyed (or never set).
class MissingObjectError : public std::runtime_error {
 public:
  explicit MissingObjectError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
