#pragma once
// Checks addresses and relative paths that name files under a root folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// `relative` joined to `root`, or none (with an error logged naming `what`) when it is empty,
// absolute, holds a backslash or a NUL, or has a ".." part.
std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root, std::string_view relative,
                                                  std::string_view what);

// A single file or folder name: not empty, not "." or "..", no slash, backslash or NUL.
bool IsPlainName(std::string_view name);

// Text of a file with a leading UTF-8 byte-order mark removed; none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

std::string_view StripByteOrderMark(std::string_view text);

}  // namespace engine
