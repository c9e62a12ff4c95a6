#pragma once
// The assets being made, outermost first. Making an asset that is already on the chain (it refers
// to itself, directly or through others) or a chain longer than kMaxDepth is refused: the whole
// chain is left unmade and one error names it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetChain {
 public:
  static constexpr std::size_t kMaxDepth = 16;

  // make() with `address` on the chain. A refusal inside unwinds to the outermost call, which logs
  // it and gives nullptr; `what` names the store in the message ("Asset", "Resource").
  std::unique_ptr<Object> Make(std::string_view address, std::string_view what,
                               const std::function<std::unique_ptr<Object>()>& make);

 private:
  std::vector<std::string> chain_;
};

}  // namespace engine
