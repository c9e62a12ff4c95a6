#pragma once

#include <stdexcept>

namespace LocalStorage {

// A change that cannot be saved (no version module yet).
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace LocalStorage
