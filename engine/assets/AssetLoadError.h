#pragma once

#include <stdexcept>

namespace engine {

// An asynchronous asset load found nothing of the asked kind at its address.
class AssetLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
