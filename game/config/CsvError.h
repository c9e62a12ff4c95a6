#pragma once

#include <stdexcept>

namespace CsvHandle {

// A table that cannot be read: no header, too few cells, a malformed or out-of-range value,
// an unknown enumeration name, a trailing escape character.
class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace CsvHandle
