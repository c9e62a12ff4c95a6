#pragma once

#include <stdexcept>
#include <string>

namespace engine::android {

// A missing bridge, class or method, or a result of another kind than asked for.
struct BridgeError : std::runtime_error {
  explicit BridgeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine::android
