#pragma once
// Small text helpers of the generators.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

// The pieces between separators; "" gives one empty piece, as a split of any text does.
std::vector<std::string_view> SplitPieces(std::string_view text, char separator);
// A decimal int with optional surrounding white space and sign; none otherwise (or out of range).
std::optional<int> ParseInt(std::string_view text);

}  // namespace authoring
