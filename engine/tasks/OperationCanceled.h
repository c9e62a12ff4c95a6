#pragma once

#include <exception>

namespace engine {

// Thrown from an await whose token was cancelled, and by awaiting a cancelled task.
struct OperationCanceled : std::exception {
  const char* what() const noexcept override { return "The operation was canceled."; }
};

}  // namespace engine
