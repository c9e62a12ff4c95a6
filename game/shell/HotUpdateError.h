#pragma once

#include <stdexcept>
#include <string>

// The hot-update copy could not be made: an unreadable or malformed version file, an unsafe
// entry name, or a failed copy or delete.
struct HotUpdateError : std::runtime_error {
  explicit HotUpdateError(const std::string& what) : std::runtime_error(what) {}
};
