#pragma once
// Typed loading of assets by address from the asset bundles. Every load is synchronous and gives
// none when the asset is missing.

#include <optional>
#include <string>
#include <string_view>

class AssetUtils {
 public:
  // The text asset's text; logs (information) and gives none when there is none.
  static std::optional<std::string> XLoadTextAsset(std::string_view address);
};
