#pragma once
// Fills the "{[name]}" places of a localised text.

#include <map>
#include <string>
#include <string_view>

namespace engine::l10n {

using ParameterValues = std::map<std::string, std::string, std::less<>>;

// Every "{[name]}" of `text` whose name has a value becomes that value; other places stay as
// written. One pass: a value's own "{[...]}" is not filled again.
std::string FillParameters(std::string_view text, const ParameterValues& values);

}  // namespace engine::l10n
